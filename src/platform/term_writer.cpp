#include "platform/term_writer.h"

#include <algorithm>
#include <map>
#include <optional>

#include "platform/notice_lines.h"
#include "platform/term_moves.h"

namespace tova {
namespace {

constexpr std::string_view kClear = "\x1b[2J";
constexpr std::string_view kEraseLine = "\x1b[K";
constexpr std::string_view kShowCursor = "\x1b[?25h";
constexpr std::string_view kHideCursor = "\x1b[?25l";

constexpr size_t kCells = Screen::kRows * Screen::kCols;
using Mask = std::array<bool, kCells>;

size_t Index(int row, int col) {
  return static_cast<size_t>((row - 1) * Screen::kCols + (col - 1));
}

bool IsBlank(const Cell& cell, const TermCaps& caps) {
  return IsBlankGlyph(GlyphFor(cell.ch, caps.utf8));
}

// Builds one frame: keeps track of the pen and the terminal's cursor as it writes.
class FrameWriter {
 public:
  FrameWriter(const TerminalState& shown, const TermCaps& caps, int rows, int cols)
      : st_(shown), caps_(&caps) {
    st_.rows = rows;
    st_.cols = cols;
    top_ = CentredMargins(rows, cols).top;
    left_ = CentredMargins(rows, cols).left;
  }

  // Starts from nothing known: whatever else wrote to the terminal (the shell, after a stop),
  // or a resize, cannot leave a stray colour, cell or cursor state behind. Where the clear
  // fills the screen with the current background, it is the background most blanks of the
  // next screen need, and those blanks are then already shown.
  void Repaint(const Screen& next) {
    st_.penKnown = false;
    st_.cursorVisible = -1;
    st_.cursorShape = -1;
    st_.painted = false;
    st_.notice = false;
    const bool whole = st_.rows == Screen::kRows && st_.cols == Screen::kCols;
    std::optional<uint8_t> fill = whole ? ClearingAttr(next) : std::nullopt;
    SetPen(fill ? PenFor(*fill, *caps_) : Pen{});
    out_ += kClear;
    if (fill) {
      st_.cells.fill(Cell{' ', *fill});
      st_.painted = true;
    }
    st_.penRow = st_.penCol = 0;
  }

  // The cells whose look differs from what the terminal shows.
  Mask Needed(const Screen& next) const {
    Mask need{};
    for (int r = 1; r <= Screen::kRows; ++r)
      for (int c = 1; c <= Screen::kCols; ++c)
        need[Index(r, c)] = !st_.painted || !SameLook(st_.cells[Index(r, c)], next.at(r, c));
    return need;
  }

  // Writes the needed cells row by row. The pen is left as the last of them needed: what is
  // typed next into the same field then needs no colour change.
  void Cells(const Screen& next, const Mask& need) {
    for (int r = 1; r <= Screen::kRows; ++r) Row(next, r, need);
    for (int r = 1; r <= Screen::kRows; ++r)
      for (int c = 1; c <= Screen::kCols; ++c) st_.cells[Index(r, c)] = next.at(r, c);
    st_.painted = true;
  }

  void Cursor(const Screen& next) {
    const tova::Cursor& cur = next.cursor;
    if (!cur.visible) {
      if (st_.cursorVisible != 0 && caps_->cursorVisibility) out_ += kHideCursor;
      st_.cursorVisible = 0;
      return;
    }
    MoveTo(top_ + std::clamp(cur.row, 1, Screen::kRows),
           left_ + std::clamp(cur.col, 1, Screen::kCols));
    int shape = static_cast<int>(cur.shape);
    if (caps_->cursorShape && st_.cursorShape != shape)
      out_ += cur.shape == CursorShape::kBlock ? "\x1b[2 q" : "\x1b[4 q";
    st_.cursorShape = shape;
    if (st_.cursorVisible != 1 && caps_->cursorVisibility) out_ += kShowCursor;
    st_.cursorVisible = 1;
  }

  void Notice(const std::string& text) {
    Repaint(Screen{});
    if (st_.cursorVisible != 0 && caps_->cursorVisibility) out_ += kHideCursor;
    st_.cursorVisible = 0;
    const std::vector<std::string> lines = NoticeLines(text, st_.cols);
    const int first = std::max(1, (st_.rows - static_cast<int>(lines.size())) / 2 + 1);
    for (int i = 0; i < static_cast<int>(lines.size()) && first + i <= st_.rows; ++i) {
      const std::string& line = lines[static_cast<size_t>(i)];
      MoveTo(first + i, std::max(1, (st_.cols - static_cast<int>(line.size())) / 2 + 1));
      out_ += line;
      st_.penRow = st_.penCol = 0;
    }
    st_.notice = true;
  }

  Rendered Done() { return {std::move(out_), std::move(st_)}; }

 private:
  bool SameLook(const Cell& a, const Cell& b) const {
    std::string_view glyph = GlyphFor(a.ch, caps_->utf8);
    if (glyph != GlyphFor(b.ch, caps_->utf8)) return false;
    Pen pa = PenFor(a.attr, *caps_), pb = PenFor(b.attr, *caps_);
    if (IsBlankGlyph(glyph))
      return pa.bg == pb.bg && pa.reverse == pb.reverse && pa.blink == pb.blink;
    return pa == pb;
  }

  // Whether an erase in this pen leaves cells that look like blanks written in it: erasing
  // takes the current background only where the terminal has bce, else the default one, and
  // never shows reverse video.
  bool ErasesAs(const Pen& pen) const {
    return !pen.reverse && (caps_->backColourErase || pen.bg == -1);
  }

  // The attribute the screen is cleared in before a repaint: the background of most of the
  // next screen's blanks, with the foreground most of its text on that background has (not
  // a blinking one: the Linux console can show blink as a bright background).
  std::optional<uint8_t> ClearingAttr(const Screen& next) const {
    std::map<int, int> blanks;
    std::map<uint8_t, int> inks;
    for (int r = 1; r <= Screen::kRows; ++r)
      for (int c = 1; c <= Screen::kCols; ++c) {
        const Cell& cell = next.at(r, c);
        if (IsBlank(cell, *caps_) && ErasesAs(PenFor(cell.attr, *caps_)))
          ++blanks[cell.attr & 0x70];
        else if (!IsBlank(cell, *caps_))
          ++inks[cell.attr];
      }
    if (blanks.empty()) return std::nullopt;
    auto most = [](const auto& a, const auto& b) { return a.second < b.second; };
    const int bg = std::max_element(blanks.begin(), blanks.end(), most)->first;
    std::optional<std::pair<uint8_t, int>> ink;
    for (const auto& entry : inks)
      if ((entry.first & 0xF0) == bg && ErasesAs(PenFor(entry.first, *caps_)) &&
          (!ink || entry.second > ink->second))
        ink = entry;
    return ink ? ink->first : static_cast<uint8_t>(bg | 7);
  }

  // The pen a cell needs. A blank shows only its background, so its foreground can stay; but
  // blink is part of the background where the terminal shows it bright (the Linux console).
  Pen PenToWrite(const Cell& cell) const {
    Pen want = PenFor(cell.attr, *caps_);
    if (!st_.penKnown || !IsBlank(cell, *caps_)) return want;
    Pen pen = st_.pen;
    pen.bg = want.bg;
    pen.reverse = want.reverse;
    pen.blink = want.blink;
    return pen;
  }

  void SetPen(const Pen& pen) {
    out_ += SgrChange(st_.penKnown ? &st_.pen : nullptr, pen);
    st_.pen = pen;
    st_.penKnown = true;
  }

  // Past the last column the terminal waits to wrap. Where it then stands for a cursor move
  // differs between terminals, so a move from there is an absolute one; but on a terminal that
  // waits so, the next glyph goes to the start of the next row, which then needs no move.
  void Advance(int cells) {
    st_.penCol += cells;
    if (st_.penCol <= st_.cols) return;
    if (caps_->wrapsOnNextGlyph && st_.penRow > 0 && st_.penRow < st_.rows)
      st_.penCol = st_.cols + 1;
    else
      st_.penRow = st_.penCol = 0;
  }

  void Row(const Screen& next, int row, const Mask& todo) {
    for (int c = 1; c <= Screen::kCols;) {
      if (!todo[Index(row, c)]) {
        ++c;
        continue;
      }
      Reach(next, row, c);
      c = Piece(next, row, c, todo);
    }
  }

  // Writes the needed cell at col and the ones after it that look the same, the cheapest
  // way the terminal allows: glyphs, a repeat, or an erase. Returns the column after them.
  int Piece(const Screen& next, int row, int col, const Mask& todo) {
    const Cell& cell = next.at(row, col);
    int end = col;
    while (end < Screen::kCols && SameLook(next.at(row, end + 1), cell)) ++end;
    int upto = col;
    for (int c = col; c <= end; ++c)
      if (todo[Index(row, c)]) upto = c;
    const int n = upto - col + 1;
    SetPen(PenToWrite(cell));
    const bool wrapping = wrapping_;  // the terminal is still at the end of the row above
    wrapping_ = false;

    std::string_view glyph = GlyphFor(cell.ch, caps_->utf8);
    std::string best;
    for (int c = col; c <= upto; ++c) best += GlyphFor(next.at(row, c).ch, caps_->utf8);
    if (caps_->repeatChar && n > 1 && (glyph.size() == 1 || caps_->repeatUtf8)) {
      std::string rep = std::string(glyph) + CsiCommand(n - 1, 'b');
      if (rep.size() < best.size()) best = rep;
    }
    if (IsBlankGlyph(glyph) && ErasesAs(st_.pen)) {
      // The cursor stays where an erase starts: its cost includes the move past the cells.
      // Still waiting to wrap, the cursor must first be put on the row's first cell.
      const std::string move = wrapping ? CursorMove(0, 0, st_.penRow, st_.penCol) : "";
      const bool toEdge = end == Screen::kCols && left_ + Screen::kCols == st_.cols;
      if (caps_->eraseLine && toEdge && move.size() + kEraseLine.size() < best.size()) {
        out_ += move;
        out_ += kEraseLine;
        return end + 1;
      }
      std::string ech = CsiCommand(n, 'X');
      if (caps_->eraseChars && move.size() + ech.size() + CsiCommand(n, 'C').size() < best.size()) {
        out_ += move;
        out_ += ech;
        return upto + 1;
      }
    }
    out_ += best;
    Advance(n);
    return upto + 1;
  }

  // Puts the terminal's cursor on screen cell (row, col): by rewriting the cells in between
  // when that is shorter and needs no colour change, else by a cursor move.
  void Reach(const Screen& next, int row, int col) {
    int trow = top_ + row, tcol = left_ + col;
    if (st_.penCol > st_.cols && trow == st_.penRow + 1 && tcol == 1) {
      st_.penRow = trow;
      st_.penCol = 1;
      wrapping_ = true;
      return;
    }
    if (st_.penRow == trow && st_.penCol > left_ && st_.penCol < tcol) {
      std::string gap;
      for (int c = st_.penCol - left_; c < col; ++c) {
        const Cell& cell = next.at(row, c);
        if (PenToWrite(cell) != st_.pen) {
          gap.clear();
          break;
        }
        gap += GlyphFor(cell.ch, caps_->utf8);
      }
      if (!gap.empty() && gap.size() < CursorMove(st_.penRow, st_.penCol, trow, tcol).size()) {
        out_ += gap;
        st_.penCol = tcol;
        return;
      }
    }
    MoveTo(trow, tcol);
  }

  void MoveTo(int row, int col) {
    if (st_.penCol > st_.cols) st_.penRow = st_.penCol = 0;
    out_ += CursorMove(st_.penRow, st_.penCol, row, col);
    st_.penRow = row;
    st_.penCol = col;
  }

  TerminalState st_;
  const TermCaps* caps_;
  int top_ = 0;
  int left_ = 0;
  bool wrapping_ = false;  // Reach left the cursor for the wrap that the next glyph makes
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
  if (!shown.painted || !sameSize) w.Repaint(next);
  w.Cells(next, w.Needed(next));
  w.Cursor(next);
  return w.Done();
}

Margins CentredMargins(int rows, int cols) {
  return {(rows - Screen::kRows) / 2, (cols - Screen::kCols) / 2};
}

}  // namespace tova
