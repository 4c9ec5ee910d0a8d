/*
 * Replays the bytes of a program on a grid of cells and compares the outcome with a Screen. Feed
 * splits its input into escape sequences, control bytes and glyphs and hands them to Sequence,
 * Control and Print, which work on the same cursor, pen and cells. An incomplete tail waits in
 * pending_ for the next Feed. Differences lists the recorded errors ahead of the cells and the
 * cursor, so an unknown sequence shows up even when the picture is right.
 */
#include "support/terminal_model.h"

#include <algorithm>
#include <charconv>

namespace tova::test {
namespace {

// A part left out becomes -1: "5;;7" gives 5, -1, 7, and an empty string gives a single -1, so the
// result is never empty.
std::vector<int> Numbers(std::string_view params) {
  std::vector<int> out;
  size_t at = 0;
  for (;;) {
    size_t end = params.find(';', at);
    std::string_view part = params.substr(at, end == std::string_view::npos ? end : end - at);
    int n = -1;  // left out
    if (!part.empty()) std::from_chars(part.data(), part.data() + part.size(), n);
    out.push_back(n);
    if (end == std::string_view::npos) return out;
    at = end + 1;
  }
}

// A parameter that is missing, left out or zero takes the fallback, so a cursor move by 0 goes one
// step.
int Count(const std::vector<int>& n, size_t i, int fallback = 1) {
  return i < n.size() && n[i] > 0 ? n[i] : fallback;
}

// The lead byte alone decides: 0xE2 lies below 0xF0 and gives 3.
size_t Utf8Length(unsigned char lead) {
  return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

}  // namespace

TerminalModel::TerminalModel(int rows, int cols, const TermCaps& caps)
    : rows_(rows), cols_(cols), caps_(caps), cells_(static_cast<size_t>(rows * cols)) {}

// Rows and columns count from 1: with 80 columns, (2, 1) is index 80.
size_t TerminalModel::Index(int row, int col) const {
  return static_cast<size_t>((row - 1) * cols_ + (col - 1));
}

void TerminalModel::Feed(std::string_view bytes) {
  // What the last call left over goes in front, so a sequence cut between two reads is handled
  // whole.
  std::string in = pending_ + std::string(bytes);
  pending_.clear();
  size_t i = 0;
  while (i < in.size()) {
    unsigned char c = static_cast<unsigned char>(in[i]);
    if (c == 0x1b) {
      if (i + 1 >= in.size()) break;
      if (in[i + 1] != '[') {
        errors.push_back("ESC " + std::string(1, in[i + 1]));
        i += 2;
        continue;
      }
      // The first byte from 0x40 to 0x7E ends the sequence; digits, ';', '?' and blanks lie below
      // that range and belong to the parameters.
      size_t end = i + 2;
      while (end < in.size() && (in[end] < 0x40 || in[end] > 0x7e)) ++end;
      if (end >= in.size()) break;
      Sequence(std::string_view(in).substr(i + 2, end - i - 2), in[end]);
      i = end + 1;
    } else if (c < 0x20 || c == 0x7f) {
      Control(static_cast<char>(c));
      ++i;
    } else {
      size_t n = Utf8Length(c);
      if (i + n > in.size()) break;
      Print(in.substr(i, n));
      i += n;
    }
  }
  pending_ = in.substr(i);
}

void TerminalModel::MoveTo(int row, int col) {
  row_ = std::clamp(row, 1, rows_);
  col_ = std::clamp(col, 1, cols_);
  // An explicit move cancels a waiting wrap, so the next glyph lands where the cursor was put.
  wrapPending_ = false;
}

void TerminalModel::Print(std::string glyph) {
  // A glyph in the last column leaves the cursor there and only the next glyph wraps, so filling
  // the last row to its end is no error.
  if (wrapPending_) {
    if (row_ == rows_) errors.push_back("a wrap past the last row");
    MoveTo(row_ + 1, 1);
  }
  cells_[Index(row_, col_)] = Cell{glyph, pen_};
  last_ = std::move(glyph);
  if (col_ == cols_)
    wrapPending_ = true;
  else
    ++col_;
}

void TerminalModel::Control(char c) {
  last_.clear();
  switch (c) {
    case '\r':
      MoveTo(row_, 1);
      break;
    case '\n':
      if (row_ == rows_) errors.push_back("a line feed on the last row scrolls");
      MoveTo(row_ + 1, col_);
      break;
    case '\b':
      MoveTo(row_, col_ - 1);
      break;
    case '\a':
      break;
    default:
      errors.push_back("control byte " + std::to_string(static_cast<int>(c)));
  }
}

void TerminalModel::Erase(int row, int from, int to) {
  Cell blank;
  // Without back-colour erase the blank gets the default background, -1, whatever the pen holds.
  blank.pen.bg = caps_.backColourErase ? pen_.bg : -1;
  for (int c = from; c <= std::min(to, cols_); ++c) cells_[Index(row, c)] = blank;
}

void TerminalModel::Sequence(std::string_view params, char final) {
  // Taken before clearing, because 'b' still needs the glyph; Print then sets last_ again, so one
  // repeat can follow another.
  std::string repeat = std::move(last_);
  last_.clear();
  if (final == 'm') return Sgr(params);
  if ((params == "?25" || params == "?1049") && (final == 'h' || final == 'l')) {
    (params == "?25" ? cursorVisible_ : alternate) = final == 'h';
    return;
  }
  if (final == 'q' && !params.empty() && params.back() == ' ') {
    // The blank before 'q' is cut off. With 0 as the fallback, a left-out number and an explicit 0
    // both give shape 0.
    cursorShape_ = Count(Numbers(params.substr(0, params.size() - 1)), 0, 0);
    return;
  }
  const std::vector<int> n = Numbers(params);
  switch (final) {
    case 'H':
      return MoveTo(Count(n, 0), Count(n, 1));
    case 'A':
      return MoveTo(row_ - Count(n, 0), col_);
    case 'B':
      return MoveTo(row_ + Count(n, 0), col_);
    case 'C':
      return MoveTo(row_, col_ + Count(n, 0));
    case 'D':
      return MoveTo(row_, col_ - Count(n, 0));
    case 'J':
      // A case that breaks instead of returning ends at the error below: here for other
      // parameters, further down for abilities the caps do not grant.
      if (params != "2") break;
      for (int r = 1; r <= rows_; ++r) Erase(r, 1, cols_);
      return;
    case 'K':
      if (!params.empty() || !caps_.eraseLine) break;
      return Erase(row_, col_, cols_);
    case 'X':
      if (!caps_.eraseChars) break;
      // Three characters from column 78 cover 78 to 80; Erase cuts a longer range at the last
      // column.
      return Erase(row_, col_, col_ + Count(n, 0) - 1);
    case 'b':
      if (!caps_.repeatChar || repeat.empty()) break;
      for (int i = 0; i < Count(n, 0); ++i) Print(repeat);
      return;
  }
  errors.push_back("CSI " + std::string(params) + final);
}

void TerminalModel::Sgr(std::string_view params) {
  for (int p : Numbers(params)) {
    // A left-out parameter arrives as -1 and resets the pen just as 0 does.
    if (p <= 0)
      pen_ = Pen{};
    else if (p == 1)
      pen_.bold = true;
    else if (p == 22)
      pen_.bold = false;
    else if (p == 5)
      pen_.blink = true;
    else if (p == 25)
      pen_.blink = false;
    else if (p == 7)
      pen_.reverse = true;
    else if (p == 27)
      pen_.reverse = false;
    else if (p >= 30 && p <= 37)
      pen_.fg = p - 30;
    else if (p == 39)
      pen_.fg = -1;
    else if (p >= 90 && p <= 97)
      pen_.fg = p - 90 + 8;
    else if (p >= 40 && p <= 47)
      pen_.bg = p - 40;
    else if (p == 49)
      pen_.bg = -1;
    else if (p >= 100 && p <= 107)
      pen_.bg = p - 100 + 8;
    else
      errors.push_back("SGR " + std::to_string(p));
  }
}

std::string TerminalModel::Differences(const Screen& screen) const {
  std::string out;
  // On 31 rows and 100 columns top is 3 and left is 10, so screen cell (1, 1) is looked for at (4,
  // 11).
  const int top = (rows_ - Screen::kRows) / 2, left = (cols_ - Screen::kCols) / 2;
  for (const std::string& e : errors) out += "unknown: " + e + "\n";
  for (int r = 1; r <= Screen::kRows; ++r)
    for (int c = 1; c <= Screen::kCols; ++c) {
      const Cell& got = at(top + r, left + c);
      const tova::Cell& cell = screen.at(r, c);
      const std::string_view glyph = GlyphFor(cell.ch, caps_.utf8);
      const Pen want = PenFor(cell.attr, caps_);
      // The text colour of a blank cannot be seen, so only background and reverse are compared
      // there.
      bool same = got.glyph == glyph &&
                  (IsBlankGlyph(glyph) ? got.pen.bg == want.bg && got.pen.reverse == want.reverse
                                       : got.pen == want);
      if (!same)
        out += "cell " + std::to_string(r) + "," + std::to_string(c) + ": '" + got.glyph +
               "' instead of '" + std::string(glyph) + "'\n";
      // Keeps a failure message readable; the cursor is not compared after this early return.
      if (out.size() > 2000) return out;
    }
  const Cursor& cur = screen.cursor;
  if (caps_.cursorVisibility && cursorVisible_ != cur.visible) out += "cursor visibility\n";
  // A waiting wrap counts as a difference even at the right position, since the next glyph would
  // go to another row.
  if (cur.visible && (row_ != top + cur.row || col_ != left + cur.col || wrapPending_))
    out += "cursor at " + std::to_string(row_) + "," + std::to_string(col_) + "\n";
  if (cur.visible && caps_.cursorShape &&
      cursorShape_ != (cur.shape == CursorShape::kBlock ? 2 : 4))
    out += "cursor shape\n";
  return out;
}

}  // namespace tova::test
