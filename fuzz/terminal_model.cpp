/*
 * Plays terminal output bytes onto a grid of cells, so the grid can then be compared with what was
 * meant to be shown. Feed splits the bytes into controls, escape sequences and characters;
 * sequences go through Csi, and colours on to Sgr, while characters go to Put. Put and Erase write
 * the cells through Index, using the pen, the cursor and the pending wrap that earlier bytes left
 * behind. The first fault stops Feed, with its reason stored by Fail and everything before it
 * already applied.
 */
#include "terminal_model.h"

#include <algorithm>
#include <charconv>

namespace tova::fuzz {
namespace {

// The result is never empty, so callers may read element 0 unchecked: "" gives {-1} and "5;;7"
// gives {5, -1, 7}. A field that is no number, or too large for an int, also stays -1.
std::vector<int> Params(std::string_view text) {
  std::vector<int> out;
  for (size_t at = 0; at <= text.size();) {
    const size_t semi = std::min(text.find(';', at), text.size());
    int value = -1;  // empty: the default
    if (semi > at) std::from_chars(text.data() + at, text.data() + semi, value);
    out.push_back(value);
    at = semi + 1;
  }
  return out;
}

// Zero counts as missing, as terminals take it for moves: both CSI C and CSI 0 C go one column
// right.
int Or(int value, int fallback) {
  return value <= 0 ? fallback : value;
}

// The length of the UTF-8 character that starts with b, 0 when b cannot start one.
size_t Utf8Length(unsigned char b) {
  if (b < 0x80) return 1;
  // 0xc0 and 0xc1 could only start overlong forms, and bytes above 0xf4 only code points past
  // U+10FFFF, so both give 0, as continuation bytes do.
  if (b >= 0xc2 && b <= 0xdf) return 2;
  if (b >= 0xe0 && b <= 0xef) return 3;
  if (b >= 0xf0 && b <= 0xf4) return 4;
  return 0;
}

}  // namespace

TerminalModel::TerminalModel(int rows, int cols, bool backColourErase)
    : rows_(rows), cols_(cols), bce_(backColourErase), cells_(static_cast<size_t>(rows * cols)) {}

void TerminalModel::Resize(int rows, int cols) {
  // What a resized terminal keeps does not matter: the writer repaints after a resize. The
  // same size again is no resize at all.
  if (rows == rows_ && cols == cols_) return;
  rows_ = rows;
  cols_ = cols;
  cells_.assign(static_cast<size_t>(rows * cols), Cell{});
  // The cursor must stay inside the new grid, because Put indexes the cells with it unchecked.
  row_ = std::min(row_, rows);
  col_ = std::min(col_, cols);
  wrapPending_ = false;
}

size_t TerminalModel::Index(int row, int col) const {
  return static_cast<size_t>((row - 1) * cols_ + (col - 1));
}

bool TerminalModel::Fail(std::string why) {
  error_ = std::move(why);
  return false;
}

// Both column ends are inclusive and cut to the row; the row itself must be valid. The cursor
// stays put.
void TerminalModel::Erase(int row, int first, int last) {
  const Pen erased{-1, bce_ ? pen_.bg : -1, false, false, false};
  for (int c = std::max(first, 1); c <= std::min(last, cols_); ++c)
    cells_[Index(row, c)] = {" ", erased};
}

// The wrap is delayed: with 80 columns, the 80th glyph leaves the cursor at column 80, and only
// the 81st moves to column 1 of the next row.
void TerminalModel::Put(std::string glyph) {
  last_ = glyph;
  if (wrapPending_) {
    col_ = 1;
    row_ = std::min(row_ + 1, rows_);  // a full screen would scroll; the writer never does that
    wrapPending_ = false;
  }
  cells_[Index(row_, col_)] = {std::move(glyph), pen_};
  if (col_ == cols_)
    wrapPending_ = true;
  else
    ++col_;
}

bool TerminalModel::Sgr(std::string_view params) {
  // Codes apply from left to right, so "0;31" resets and then sets red, while an empty list is a
  // reset.
  for (int p : Params(params)) {
    if (p <= 0) {
      pen_ = Pen{};
    } else if (p == 1 || p == 22) {
      pen_.bold = p == 1;
    } else if (p == 5 || p == 25) {
      pen_.blink = p == 5;
    } else if (p == 7 || p == 27) {
      pen_.reverse = p == 7;
    } else if (p >= 30 && p <= 37) {
      pen_.fg = p - 30;
    } else if (p >= 90 && p <= 97) {
      pen_.fg = p - 90 + 8;
    } else if (p == 39) {
      pen_.fg = -1;
    } else if (p >= 40 && p <= 47) {
      pen_.bg = p - 40;
    } else if (p >= 100 && p <= 107) {
      pen_.bg = p - 100 + 8;
    } else if (p == 49) {
      pen_.bg = -1;
    } else {
      return Fail("SGR " + std::to_string(p));
    }
  }
  return true;
}

bool TerminalModel::Csi(std::string_view params, char final) {
  if (final == 'm') return Sgr(params);
  if (params == "?25" && (final == 'h' || final == 'l')) {
    visible_ = final == 'h';
    return true;
  }
  if (final == 'q' && params.ends_with(' ')) {
    style_ = Or(Params(params.substr(0, params.size() - 1))[0], 0);
    return true;
  }
  const std::vector<int> p = Params(params);
  if (final == 'b') {  // a repeat writes glyphs: a pending wrap goes on to the next row
    if (last_.empty()) return Fail("a repeat with nothing written");
    for (int n = Or(p[0], 1); n > 0; --n) Put(last_);
    return true;
  }
  // The sequences handled above leave a pending wrap alone, so a colour change after the last
  // column does not lose it; moves and erases cancel it.
  wrapPending_ = false;
  switch (final) {
    case 'H':
      row_ = std::clamp(Or(p[0], 1), 1, rows_);
      col_ = std::clamp(Or(p.size() > 1 ? p[1] : -1, 1), 1, cols_);
      return true;
    case 'A':
      row_ = std::max(1, row_ - Or(p[0], 1));
      return true;
    case 'B':
      row_ = std::min(rows_, row_ + Or(p[0], 1));
      return true;
    case 'C':
      col_ = std::min(cols_, col_ + Or(p[0], 1));
      return true;
    case 'D':
      col_ = std::max(1, col_ - Or(p[0], 1));
      return true;
    case 'J':
      if (p[0] != 2) return Fail("erase " + std::string(params));
      for (int r = 1; r <= rows_; ++r) Erase(r, 1, cols_);
      return true;
    case 'K':
      if (p[0] > 0) return Fail("erase line " + std::string(params));
      Erase(row_, col_, cols_);
      return true;
    case 'X':
      // The last column counts the cursor's own cell: 3 cells from column 10 end at 12.
      Erase(row_, col_, col_ + Or(p[0], 1) - 1);
      return true;

    default:
      return Fail(std::string("CSI ") + std::string(params) + final);
  }
}

// The pen, cursor and pending wrap carry over between calls, but a sequence or character split
// across two calls is a fault.
bool TerminalModel::Feed(std::string_view bytes, bool utf8) {
  for (size_t i = 0; i < bytes.size();) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b == 0x1b) {
      if (i + 1 >= bytes.size() || bytes[i + 1] != '[') return Fail("ESC without CSI");
      size_t end = i + 2;
      while (end < bytes.size() && (bytes[end] < 0x40 || bytes[end] > 0x7e)) ++end;
      if (end >= bytes.size()) return Fail("unfinished CSI");
      if (!Csi(bytes.substr(i + 2, end - i - 2), bytes[end])) return false;
      i = end + 1;
    } else if (b == '\r') {
      col_ = 1;
      wrapPending_ = false;
      ++i;
    } else if (b == '\n') {
      row_ = std::min(rows_, row_ + 1);  // raw output: a line feed alone keeps the column
      wrapPending_ = false;
      ++i;
    } else if (b == '\b') {
      col_ = std::max(1, col_ - 1);
      wrapPending_ = false;
      ++i;
    } else if (b < 0x20 || b == 0x7f) {
      return Fail("raw control byte " + std::to_string(b));
    } else if (!utf8) {
      if (b >= 0x80) return Fail("byte above 127 to a terminal without UTF-8");
      Put(std::string(1, static_cast<char>(b)));
      ++i;
    } else {
      const size_t n = Utf8Length(b);
      // The length is tested before the continuation bytes are read, so a character cut off at the
      // end is refused without reading past it.
      if (n == 0 || i + n > bytes.size()) return Fail("malformed UTF-8");
      for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(bytes[i + k]) & 0xc0) != 0x80)
          return Fail("malformed UTF-8");
      // C1 controls (U+0080 to U+009F) are controls to many terminals.
      if (b == 0xc2 && static_cast<unsigned char>(bytes[i + 1]) < 0xa0) return Fail("C1 control");
      Put(std::string(bytes.substr(i, n)));
      i += n;
    }
  }
  return true;
}

}  // namespace tova::fuzz
