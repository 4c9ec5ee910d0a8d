#include "platform/term_writer.h"

#include <algorithm>

namespace tova {
namespace {

constexpr std::string_view kClear = "\x1b[2J";
constexpr std::string_view kShowCursor = "\x1b[?25h";
constexpr std::string_view kHideCursor = "\x1b[?25l";

std::string Csi(int n, char final) {
  return "\x1b[" + (n == 1 ? std::string() : std::to_string(n)) + final;
}

size_t Index(int row, int col) {
  return static_cast<size_t>((row - 1) * Screen::kCols + (col - 1));
}

// Builds one frame: keeps track of the pen and the terminal's cursor as it writes.
class FrameWriter {
 public:
  FrameWriter(const TerminalState& shown, const TermCaps& caps, int rows, int cols)
      : st_(shown), caps_(caps) {
    st_.rows = rows;
    st_.cols = cols;
    top_ = CentredMargins(rows, cols).top;
    left_ = CentredMargins(rows, cols).left;
  }

  // Starts from nothing known: whatever else wrote to the terminal (the shell, after a stop),
  // or a resize, cannot leave a stray colour, cell or cursor state behind.
  void Repaint() {
    st_.penKnown = false;
    st_.cursorVisible = -1;
    st_.cursorShape = -1;
    SetPen(Pen{});
    out_ += kClear;
    st_.painted = false;
    st_.notice = false;
    st_.penRow = st_.penCol = 0;
  }

  void Cells(const Screen& next) {
    for (int r = 1; r <= Screen::kRows; ++r)
      for (int c = 1; c <= Screen::kCols; ++c) {
        const Cell& cell = next.at(r, c);
        if (st_.painted && SameLook(st_.cells[Index(r, c)], cell)) continue;
        Reach(next, r, c);
        Put(cell);
      }
    for (int r = 1; r <= Screen::kRows; ++r)
      for (int c = 1; c <= Screen::kCols; ++c) st_.cells[Index(r, c)] = next.at(r, c);
    st_.painted = true;
  }

  void Cursor(const Screen& next) {
    const tova::Cursor& cur = next.cursor;
    if (!cur.visible) {
      if (st_.cursorVisible != 0 && caps_.cursorVisibility) out_ += kHideCursor;
      st_.cursorVisible = 0;
      return;
    }
    int row = std::clamp(cur.row, 1, Screen::kRows);
    int col = std::clamp(cur.col, 1, Screen::kCols);
    MoveTo(top_ + row, left_ + col);
    int shape = static_cast<int>(cur.shape);
    if (caps_.cursorShape && st_.cursorShape != shape)
      out_ += cur.shape == CursorShape::kBlock ? "\x1b[2 q" : "\x1b[4 q";
    st_.cursorShape = shape;
    if (st_.cursorVisible != 1 && caps_.cursorVisibility) out_ += kShowCursor;
    st_.cursorVisible = 1;
    // Leave the pen as what is typed next will most likely need: the echo of a choice in the
    // text colour when it writes on that background, else a field's own colour.
    uint8_t under = next.at(row, col).attr;
    bool echo = PenFor(next.textAttr, caps_).bg == PenFor(under, caps_).bg;
    SetPen(PenFor(echo ? next.textAttr : under, caps_));
  }

  void Notice(const std::string& text) {
    Repaint();
    if (st_.cursorVisible != 0 && caps_.cursorVisibility) out_ += kHideCursor;
    st_.cursorVisible = 0;
    std::string shown = text.substr(0, static_cast<size_t>(std::max(st_.cols, 0)));
    int col = std::max(1, (st_.cols - static_cast<int>(shown.size())) / 2 + 1);
    MoveTo(std::max(1, (st_.rows + 1) / 2), col);
    out_ += shown;
    st_.penRow = st_.penCol = 0;
    st_.notice = true;
  }

  Rendered Done() { return {std::move(out_), std::move(st_)}; }

 private:
  bool SameLook(const Cell& a, const Cell& b) const {
    std::string_view glyph = GlyphFor(a.ch, caps_.utf8);
    if (glyph != GlyphFor(b.ch, caps_.utf8)) return false;
    Pen pa = PenFor(a.attr, caps_), pb = PenFor(b.attr, caps_);
    if (IsBlankGlyph(glyph)) return pa.bg == pb.bg && pa.reverse == pb.reverse;
    return pa == pb;
  }

  // The pen a cell needs. A blank shows only its background, so the rest of the pen can stay.
  Pen PenToWrite(const Cell& cell) const {
    Pen want = PenFor(cell.attr, caps_);
    if (!st_.penKnown || !IsBlankGlyph(GlyphFor(cell.ch, caps_.utf8))) return want;
    Pen pen = st_.pen;
    pen.bg = want.bg;
    pen.reverse = want.reverse;
    return pen;
  }

  void SetPen(const Pen& pen) {
    out_ += SgrChange(st_.penKnown ? &st_.pen : nullptr, pen);
    st_.pen = pen;
    st_.penKnown = true;
  }

  void Put(const Cell& cell) {
    SetPen(PenToWrite(cell));
    out_ += GlyphFor(cell.ch, caps_.utf8);
    // Past the last column the terminal waits to wrap, and where it then stands differs
    // between terminals: the next move is an absolute one.
    if (++st_.penCol > st_.cols) st_.penRow = st_.penCol = 0;
  }

  // Puts the terminal's cursor on screen cell (row, col): by rewriting the unchanged cells in
  // between when that is shorter and needs no colour change, else by a cursor move.
  void Reach(const Screen& next, int row, int col) {
    int trow = top_ + row, tcol = left_ + col;
    if (st_.penRow == trow && st_.penCol > left_ && st_.penCol < tcol) {
      std::string gap;
      for (int c = st_.penCol - left_; c < col; ++c) {
        const Cell& cell = next.at(row, c);
        if (PenToWrite(cell) != st_.pen) {
          gap.clear();
          break;
        }
        gap += GlyphFor(cell.ch, caps_.utf8);
      }
      if (!gap.empty() && gap.size() < Move(trow, tcol).size()) {
        out_ += gap;
        st_.penCol = tcol;
        return;
      }
    }
    MoveTo(trow, tcol);
  }

  void MoveTo(int row, int col) {
    out_ += Move(row, col);
    st_.penRow = row;
    st_.penCol = col;
  }

  // The shortest sequence that moves the terminal's cursor to (row, col).
  std::string Move(int row, int col) const {
    int r = st_.penRow, c = st_.penCol;
    if (r == row && c == col) return {};
    std::string best = "\x1b[" +
                       (row == 1 && col == 1 ? std::string()
                        : col == 1           ? std::to_string(row)
                                             : std::to_string(row) + ";" + std::to_string(col)) +
                       "H";
    if (r == 0) return best;
    auto consider = [&best](std::string s) {
      if (s.size() < best.size()) best = std::move(s);
    };
    if (r == row) {
      if (col == 1) consider("\r");
      if (col > c) consider(Csi(col - c, 'C'));
      if (col < c) consider(col == c - 1 ? std::string("\b") : Csi(c - col, 'D'));
    }
    if (col == 1 && row == r + 1) consider("\r\n");
    if (c == col && row > r) consider(row == r + 1 ? std::string("\n") : Csi(row - r, 'B'));
    if (c == col && row < r) consider(Csi(r - row, 'A'));
    return best;
  }

  TerminalState st_;
  const TermCaps& caps_;
  int top_ = 0;
  int left_ = 0;
  std::string out_;
};

}  // namespace

std::string TooSmallNotice(int rows, int cols) {
  return "Please enlarge the terminal to 80 x 25 (it is " + std::to_string(cols) + " x " +
         std::to_string(rows) + ")";
}

Rendered RenderFrame(const TerminalState& shown, const Screen& next, int rows, int cols,
                     const TermCaps& caps) {
  FrameWriter w(shown, caps, rows, cols);
  bool sameSize = shown.rows == rows && shown.cols == cols;
  if (rows < Screen::kRows || cols < Screen::kCols) {
    if (!(shown.notice && sameSize)) w.Notice(TooSmallNotice(rows, cols));
    return w.Done();
  }
  if (!shown.painted || !sameSize) w.Repaint();
  w.Cells(next);
  w.Cursor(next);
  return w.Done();
}

Margins CentredMargins(int rows, int cols) {
  return {(rows - Screen::kRows) / 2, (cols - Screen::kCols) / 2};
}

}  // namespace tova
