/*
 * Replays the output writer's bytes on a grid of cells and then compares that grid with the screen
 * it should show. Feed cuts the bytes into escape sequences, control characters and glyphs; these
 * change the cells, the pen and the cursor, or add to errors when the terminal described by the
 * capabilities would not understand them. Differences comes last: it reports the recorded errors
 * along with the cells and the cursor that do not match. Rows and columns count from 1 throughout,
 * and the errors stay from one Feed to the next.
 */
#include "testkit/terminal_model.h"

#include <algorithm>
#include <charconv>

#include "platform/term_writer.h"

namespace tova::test {
namespace {

// The numbers of a sequence's parameters, -1 for one left out.
std::vector<int> Numbers(std::string_view params) {
  std::vector<int> out;
  // Running up to and including size() makes an empty string give one -1, and "5;" give 5 and -1.
  // A number too large for an int also stays -1, as from_chars then leaves n alone.
  for (size_t at = 0; at <= params.size();) {
    const size_t semi = std::min(params.find(';', at), params.size());
    int n = -1;
    if (semi > at) std::from_chars(params.data() + at, params.data() + semi, n);
    out.push_back(n);
    at = semi + 1;
  }
  return out;
}

// Zero counts as left out, as terminals take it: both CSI C and CSI 0 C move by one.
int Count(const std::vector<int>& n, size_t i, int fallback = 1) {
  return i < n.size() && n[i] > 0 ? n[i] : fallback;
}

bool Numeric(std::string_view params) {
  return params.find_first_not_of("0123456789;") == std::string_view::npos;
}

bool Continuation(unsigned char b, unsigned char low = 0x80, unsigned char high = 0xbf) {
  return b >= low && b <= high;
}

std::string Describe(const Pen& pen) {
  return "fg " + std::to_string(pen.fg) + " bg " + std::to_string(pen.bg) +
         (pen.bold ? " bold" : "") + (pen.blink ? " blink" : "") + (pen.reverse ? " reverse" : "");
}

}  // namespace

TerminalModel::TerminalModel(int rows, int cols, const TermCaps& caps)
    : rows_(rows), cols_(cols), caps_(caps), cells_(static_cast<size_t>(rows * cols)) {}

size_t TerminalModel::Index(int row, int col) const {
  return static_cast<size_t>((row - 1) * cols_ + (col - 1));
}

void TerminalModel::Resize(int rows, int cols) {
  if (rows == rows_ && cols == cols_) return;  // the same size again is no resize at all
  rows_ = rows;
  cols_ = cols;
  cells_.assign(static_cast<size_t>(rows * cols), Cell{});
  // Brings the cursor inside the new size and drops a pending wrap.
  MoveTo(row_, col_);
}

bool TerminalModel::Feed(std::string_view in) {
  const size_t known = errors.size();
  for (size_t i = 0; i < in.size();) {
    const auto c = static_cast<unsigned char>(in[i]);
    if (c == 0x1b) {
      // A terminal without the reverse index falls through to the error below.
      if (i + 1 < in.size() && in[i + 1] == 'M' && caps_.moves.up) {
        ReverseIndex();
        i += 2;
        continue;
      }
      if (i + 1 >= in.size() || in[i + 1] != '[') {
        errors.push_back("ESC without CSI");
        i += 2;
        continue;
      }
      // Parameters run up to the first byte from 0x40 to 0x7e: in ESC [ 12;5H they are "12;5" and
      // the final byte is H.
      size_t end = i + 2;
      while (end < in.size() && (in[end] < 0x40 || in[end] > 0x7e)) ++end;
      if (end >= in.size()) {
        errors.push_back("unfinished CSI");
        break;
      }
      Sequence(in.substr(i + 2, end - i - 2), in[end]);
      i = end + 1;
    } else if (c < 0x20 || c == 0x7f) {
      Control(static_cast<char>(c));
      ++i;
    } else if (const size_t n = Glyph(in.substr(i)); n > 0) {
      Print(std::string(in.substr(i, n)));
      i += n;
    } else {
      // Glyph has already recorded the error; skipping a single byte lets the replay pick up again
      // at the next one.
      last_.clear();
      ++i;
    }
  }
  return errors.size() == known;
}

// The length of the glyph `in` starts with; 0, recorded as an error, where it is none.
size_t TerminalModel::Glyph(std::string_view in) {
  // Reads 0 past the end, which is no continuation byte, so a glyph cut short counts as malformed.
  const auto b = [&](size_t i) { return i < in.size() ? static_cast<unsigned char>(in[i]) : 0; };
  if (b(0) < 0x80) return 1;
  if (!caps_.utf8) {
    errors.push_back("byte above 127 to a terminal without UTF-8");
    return 0;
  }
  size_t n = 0;
  if (b(0) >= 0xc2 && b(0) <= 0xdf) {
    n = 2;
  } else if (b(0) >= 0xe0 && b(0) <= 0xef) {  // neither too long a form nor a surrogate
    n = Continuation(b(1), b(0) == 0xe0 ? 0xa0 : 0x80, b(0) == 0xed ? 0x9f : 0xbf) ? 3 : 0;
  } else if (b(0) >= 0xf0 && b(0) <= 0xf4) {  // neither too long a form nor past U+10FFFF
    n = Continuation(b(1), b(0) == 0xf0 ? 0x90 : 0x80, b(0) == 0xf4 ? 0x8f : 0xbf) ? 4 : 0;
  }
  for (size_t k = 1; k < n; ++k)
    if (!Continuation(b(k))) n = 0;
  if (n == 0) {
    errors.push_back("malformed UTF-8");
  } else if (b(0) == 0xc2 && b(1) < 0xa0) {  // U+0080 to U+009F: controls to many terminals
    // Only the first byte is skipped after this, so the second is then recorded as malformed
    // UTF-8: one C1 control leaves two errors.
    errors.push_back("C1 control");
    return 0;
  }
  return n;
}

// Every cursor move stops at the edges and cancels the wait to wrap.
void TerminalModel::MoveTo(int row, int col) {
  row_ = std::clamp(row, 1, rows_);
  col_ = std::clamp(col, 1, cols_);
  wrapPending_ = false;
}

// A row down, scrolling the screen up where the cursor is on the last one (as a terminal
// does; the writer never means to).
void TerminalModel::NextRow() {
  if (row_ < rows_) return MoveTo(row_ + 1, col_);
  errors.push_back("the screen scrolls");
  std::move(cells_.begin() + cols_, cells_.end(), cells_.begin());
  Erase(rows_, 1, cols_);
  wrapPending_ = false;
}

// A row up, scrolling the screen down where the cursor is on the first one.
void TerminalModel::ReverseIndex() {
  last_.clear();
  if (row_ > 1) return MoveTo(row_ - 1, col_);
  errors.push_back("the screen scrolls");
}

void TerminalModel::Print(std::string glyph) {
  // A glyph in the last column leaves the cursor there; only the next glyph wraps. On 80 columns
  // the 80th glyph keeps col_ at 80, and the 81st lands in column 1 of the next row.
  if (wrapPending_) {
    NextRow();
    col_ = 1;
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
      return MoveTo(row_, 1);
    case '\n':  // raw output: a line feed alone keeps the column
      return NextRow();
    case '\b':
      return MoveTo(row_, col_ - 1);
    default:
      errors.push_back("raw control byte " + std::to_string(static_cast<int>(c)));
  }
}

// Both ends are included and cut to the row: erasing 5 cells from column 78 of 80 clears 78 to 80.
// Of the pen, a blank keeps at most the background.
void TerminalModel::Erase(int row, int from, int to) {
  Cell blank;
  blank.pen.bg = caps_.backColourErase ? pen_.bg : -1;
  for (int c = std::max(from, 1); c <= std::min(to, cols_); ++c) cells_[Index(row, c)] = blank;
}

void TerminalModel::Sequence(std::string_view params, char final) {
  // Taken before anything else, so that a repeat works only directly after a glyph. The clear is
  // needed because a moved-from string may hold anything.
  std::string repeat = std::move(last_);
  last_.clear();
  if (Mode(params, final)) return;
  if (Numeric(params)) {
    const std::vector<int> n = Numbers(params);
    if (final == 'm') return Sgr(n);
    if (Edit(n, params, final, std::move(repeat))) return;
  }
  errors.push_back("CSI " + std::string(params) + final);
}

// The cursor's visibility (DECTCEM) and shape (DECSCUSR).
bool TerminalModel::Mode(std::string_view params, char final) {
  if (params == "?25" && (final == 'h' || final == 'l')) {
    cursorVisible_ = final == 'h';
    return true;
  }
  if (final != 'q' || !params.ends_with(' ') || !Numeric(params.substr(0, params.size() - 1)))
    return false;
  // The space before q belongs to params and is cut off before the number is read: "2 q" sets
  // shape 2, and a number left out gives 0.
  cursorShape_ = Count(Numbers(params.substr(0, params.size() - 1)), 0, 0);
  return true;
}

// The cursor moves, erases and repeats; false for any other sequence or one the terminal
// lacks.
bool TerminalModel::Edit(const std::vector<int>& n, std::string_view params, char final,
                         std::string repeat) {
  // The first five moves are carried out even with too many parameters, but the false result still
  // gets the sequence recorded as an error.
  switch (final) {
    case 'H':
      MoveTo(Count(n, 0), Count(n, 1));
      return n.size() <= 2;
    case 'A':
      MoveTo(row_ - Count(n, 0), col_);
      return n.size() == 1;
    case 'B':
      MoveTo(row_ + Count(n, 0), col_);
      return n.size() == 1;
    case 'C':
      MoveTo(row_, col_ + Count(n, 0));
      return n.size() == 1;
    case 'D':
      MoveTo(row_, col_ - Count(n, 0));
      return n.size() == 1;
    case 'G':
      if (!caps_.moves.column || n.size() != 1) return false;
      MoveTo(row_, Count(n, 0));
      return true;
    case 'd':
      if (!caps_.moves.row || n.size() != 1) return false;
      MoveTo(Count(n, 0), col_);
      return true;
    case 'J':
      if (params != "2") return false;
      // The cursor stays where it is; erasing does not send it home.
      for (int r = 1; r <= rows_; ++r) Erase(r, 1, cols_);
      return true;
    case 'K':
      if (!params.empty() || !caps_.eraseLine) return false;
      Erase(row_, col_, cols_);
      return true;
    case 'X':
      if (!caps_.eraseChars || n.size() != 1) return false;
      Erase(row_, col_, col_ + Count(n, 0) - 1);
      return true;
    case 'b':
      if (!caps_.repeatChar || repeat.empty() || n.size() != 1) return false;
      // More than one byte means a UTF-8 glyph, which some terminals with a repeat cannot repeat.
      if (repeat.size() > 1 && !caps_.repeatUtf8) return false;
      for (int i = 0; i < Count(n, 0); ++i) Print(repeat);
      return true;
  }
  return false;
}

void TerminalModel::Sgr(const std::vector<int>& params) {
  // Parameters apply in turn, each by itself: 0;1;97;44 resets the pen, then sets bold, foreground
  // 15 and background 4. One left out is -1 and resets like 0.
  for (int p : params) {
    if (p <= 0)
      pen_ = Pen{};
    else if (p == 1 || p == 22)
      pen_.bold = p == 1;
    else if (p == 5 || p == 25)
      pen_.blink = p == 5;
    else if (p == 7 || p == 27)
      pen_.reverse = p == 7;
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
  // The screen is compared where it would be centred; cells in the margins around it are not
  // looked at.
  const Margins m = CentredMargins(rows_, cols_);
  for (const std::string& e : errors) out += "unknown: " + e + "\n";
  for (int r = 1; r <= Screen::kRows; ++r)
    for (int c = 1; c <= Screen::kCols; ++c) {
      const tova::Cell& cell = screen.at(r, c);
      const std::string d = CellDifference(at(m.top + r, m.left + c), cell.ch, cell.attr);
      if (!d.empty()) out += "cell " + std::to_string(r) + "," + std::to_string(c) + ": " + d;
      // Enough to see what went wrong; a wholly wrong screen would otherwise list every cell. The
      // cursor is then left out.
      if (out.size() > 2000) return out;
    }
  return out + CursorDifferences(screen.cursor, m.top, m.left);
}

// A blank shows no ink, whichever blank it is: only its background can be seen.
std::string TerminalModel::CellDifference(const Cell& got, uint8_t ch, uint8_t attr) const {
  const std::string_view glyph = GlyphFor(ch, caps_.utf8);
  const Pen want = PenFor(attr, caps_);
  // For a blank, foreground, bold and blink are ignored, but reverse still counts because it
  // changes the colour seen.
  const bool same = IsBlankGlyph(glyph) ? IsBlankGlyph(got.glyph) && got.pen.bg == want.bg &&
                                              got.pen.reverse == want.reverse
                                        : got.glyph == glyph && got.pen == want;
  if (same) return "";
  return "'" + got.glyph + "' " + Describe(got.pen) + " instead of '" + std::string(glyph) + "' " +
         Describe(want) + " (byte " + std::to_string(ch) + ", attribute " + std::to_string(attr) +
         ")\n";
}

std::string TerminalModel::CursorDifferences(const Cursor& cur, int top, int left) const {
  std::string out;
  if (caps_.cursorVisibility && cursorVisible_ != cur.visible) out += "cursor visibility\n";
  // Where a hidden cursor stands, and its shape, make no difference to the user.
  if (!cur.visible) return out;
  // A pending wrap is a difference even at the right position, since the next glyph would go to
  // another row.
  if (row_ != top + std::clamp(cur.row, 1, Screen::kRows) ||
      col_ != left + std::clamp(cur.col, 1, Screen::kCols) || wrapPending_)
    out += "cursor at " + std::to_string(row_) + "," + std::to_string(col_) +
           (wrapPending_ ? " waiting to wrap\n" : "\n");
  // The shape starts as -1, so a visible cursor whose shape was never sent is reported too.
  if (caps_.cursorShape && cursorShape_ != (cur.shape == CursorShape::kBlock ? 2 : 4))
    out += "cursor shape\n";
  return out;
}

}  // namespace tova::test
