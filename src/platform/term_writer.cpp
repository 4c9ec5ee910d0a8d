#include "platform/term_writer.h"

#include <algorithm>
#include <optional>

#include "platform/notice_lines.h"
#include "platform/order_search.h"
#include "platform/paint_order.h"
#include "platform/repaint_choice.h"
#include "platform/term_moves.h"

namespace tova {
namespace {

// The length of CsiCommand(n, final).
size_t CsiCost(int n) {
  return n == 1 ? 3 : n < 10 ? 4 : n < 100 ? 5 : 3 + std::to_string(n).size();
}

constexpr std::string_view kClear = "\x1b[2J";
constexpr std::string_view kEraseLine = "\x1b[K";
constexpr std::string_view kShowCursor = "\x1b[?25h";
constexpr std::string_view kHideCursor = "\x1b[?25l";

using Mask = CellMask;

size_t Index(int row, int col) {
  return CellIndex(row, col);
}

// The strokes a frame chose in turn (each with those it wrapped into), and where the terminal
// stood before them.
struct Record {
  OrderStart start;
  std::vector<int> picks;
};

// Builds one frame: keeps track of the pen and the terminal's cursor as it writes.
class FrameWriter {
 public:
  FrameWriter(const TerminalState& shown, const TermCaps& caps, const CellLooks& looks, int rows,
              int cols)
      : st_(shown), caps_(&caps), looks_(&looks) {
    st_.rows = rows;
    st_.cols = cols;
    top_ = CentredMargins(rows, cols).top;
    left_ = CentredMargins(rows, cols).left;
  }

  // Starts from nothing known: whatever else wrote to the terminal (the shell, after a stop),
  // or a resize, cannot leave a stray colour, cell or cursor state behind. Where the clear
  // fills the screen with the current background (`fill`, one of ClearingAttr's, only on a
  // terminal of the screen's size), the blanks of the next screen in it are then shown.
  void Repaint(const std::optional<uint8_t>& fill) {
    st_.penKnown = false;
    st_.cursorVisible = -1;
    st_.cursorShape = -1;
    st_.painted = false;
    st_.notice = false;
    const bool fills = fill && st_.rows == Screen::kRows && st_.cols == Screen::kCols;
    const uint8_t attr = fills ? *fill : 0;
    SetPen(fills ? looks_->PenOf(attr) : Pen{});
    out_ += kClear;
    if (fills) {
      st_.cells.fill(Cell{' ', attr});
      st_.painted = true;
    }
    st_.penRow = st_.penCol = 0;
  }

  // After a clear, paints the backgrounds of the wide runs not of the clear's background by
  // erasing them, a colour at a time: their blanks are then shown, and their glyphs still to
  // write.
  void Backgrounds(const std::vector<WideRun>& wide) {
    if (!st_.painted) return;
    std::vector<WideRun> runs;
    for (const WideRun& run : wide)
      if (!SameLook(st_.cells[Index(run.row, run.col)], Cell{' ', run.attr})) runs.push_back(run);
    std::stable_sort(runs.begin(), runs.end(),
                     [](const WideRun& x, const WideRun& y) { return x.attr < y.attr; });
    for (const WideRun& run : runs) {
      SetPen(PenToWrite(Cell{' ', run.attr}));
      MoveTo(top_ + run.row, left_ + run.col);
      const bool toEdge = run.col + run.n - 1 == Screen::kCols && left_ + Screen::kCols == st_.cols;
      out_ += toEdge && caps_->eraseLine ? std::string(kEraseLine) : CsiCommand(run.n, 'X');
      for (int k = run.col; k < run.col + run.n; ++k)
        st_.cells[Index(run.row, k)] = Cell{' ', run.attr};
      erased_.push_back({Index(run.row, run.col), static_cast<size_t>(run.n)});
    }
  }

  // The cells whose look differs from what the terminal shows, where it showed `before` was
  // needed before the backgrounds were erased: only the erased cells are looked at again.
  Mask NeededAfterErasing(const ScreenCells& next, const Mask& before) const {
    Mask need = before;
    for (const auto& [first, n] : erased_)
      for (size_t i = first; i < first + n; ++i) need[i] = !SameLook(st_.cells[i], next[i]);
    return need;
  }

  // The glyphs of `need` in the pen of `attr`, taken out of `need`.
  Mask InPenOf(uint8_t attr, const ScreenCells& next, Mask& need) const {
    Mask now{};
    if (!st_.painted) return now;  // the clear filled nothing: no pen is left to use up
    const uint32_t key = looks_->PenKey(attr);
    for (size_t i = 0; i < need.size(); ++i)
      if (need[i] && !looks_->Blank(next[i].ch) && looks_->PenKey(next[i].attr) == key)
        now[i] = true, need[i] = false;
    return now;
  }

  // The cells whose look differs from what the terminal shows.
  Mask Needed(const ScreenCells& next) const {
    Mask need{};
    for (int r = 1; r <= Screen::kRows; ++r)
      for (int c = 1; c <= Screen::kCols; ++c)
        need[Index(r, c)] = !st_.painted || !SameLook(st_.cells[Index(r, c)], At(next, r, c));
    return need;
  }

  // Writes the needed cells, a stroke at a time in the given order. The pen is left as the
  // last of them needed: what is typed next into the same field then needs no colour change.
  // False, the frame left unfinished, once it is `bound` bytes long: it can no longer be the
  // shortest. Where `record` is given, the strokes picked go in it in turn, and where the
  // terminal stood before them.
  bool Cells(const ScreenCells& next, Mask need, const std::vector<Stroke>& strokes, int kinds,
             PaintOrder order, size_t bound, const std::vector<int>* given = nullptr,
             Record* record = nullptr) {
    StrokePicker picker(strokes, order, given);
    if (record != nullptr) record->start = Stands();
    out_.reserve(out_.size() + 24 * strokes.size());  // about what a stroke takes, on a repaint
    // A stroke's colour change depends on its kind and the pen alone: it is worked out once
    // for each kind until the pen changes.
    std::vector<int> colour(static_cast<size_t>(kinds), -1);
    int at = penChanges_;
    const auto colourOf = [&](const Stroke& s) {
      int& c = colour[static_cast<size_t>(s.kind)];
      if (c < 0) c = SgrChangeCost(st_.penKnown ? &st_.pen : nullptr, StrokePen(s));
      return c;
    };
    const auto moveOf = [this](const Stroke& s) { return MoveCost(s); };
    const auto cursor = [this] {
      return st_.penRow > top_ && st_.penCol <= st_.cols
                 ? CursorAt{st_.penRow - top_, st_.penCol - left_}
                 : CursorAt{};
    };
    // The pen changes only as strokes are written, between the picks.
    const auto picked = [&] {
      if (at != penChanges_) {
        std::fill(colour.begin(), colour.end(), -1);
        at = penChanges_;
      }
      return picker.Next(colourOf, moveOf, cursor());
    };
    while (const Stroke* s = picked()) {
      if (record != nullptr) record->picks.push_back(static_cast<int>(s - strokes.data()));
      for (; s != nullptr; s = picker.Then(*s)) Write(next, *s, need);
      if (out_.size() >= bound) return false;
    }
    return true;
  }

  // What the terminal shows once the cells are written.
  void Shows(const ScreenCells& cells) {
    st_.cells = cells;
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
    Repaint(std::nullopt);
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
  // Where the terminal stands, in screen coordinates (row 0: not known).
  OrderStart Stands() const {
    const bool known = st_.penRow > top_ && st_.penCol > left_;
    return {known ? st_.penRow - top_ : 0, known ? st_.penCol - left_ : 0,
            st_.penKnown ? st_.pen : Pen{}};
  }

  bool SameLook(const Cell& a, const Cell& b) const {
    return looks_->SameLook(a.ch, a.attr, b.ch, b.attr);
  }

  // The pen a cell needs. A blank shows only its background, so its foreground can stay; but
  // blink is part of the background where the terminal shows it bright (the Linux console).
  Pen PenToWrite(const Cell& cell) const {
    Pen want = looks_->PenOf(cell.attr);
    if (!st_.penKnown || !looks_->Blank(cell.ch)) return want;
    Pen pen = st_.pen;
    pen.bg = want.bg;
    pen.reverse = want.reverse;
    pen.blink = want.blink;
    return pen;
  }

  void SetPen(const Pen& pen) {
    if (!st_.penKnown || st_.pen != pen) ChangePen(pen);
  }

  void ChangePen(const Pen& pen) {
    out_ += SgrChange(st_.penKnown ? &st_.pen : nullptr, pen);
    st_.pen = pen;
    st_.penKnown = true;
    ++penChanges_;
  }

  // Past the last column the terminal waits to wrap. Where it then stands for a cursor move
  // differs between terminals, so a move from there is an absolute one or starts with a
  // carriage return (see FromWrapCost); but on a terminal that waits so, the next glyph goes to
  // the start of the next row, which then needs no move.
  void Advance(int cells) {
    st_.penCol += cells;
    if (st_.penCol <= st_.cols) return;
    if (caps_->wrapsOnNextGlyph && st_.penRow > 0 && st_.penRow < st_.rows)
      st_.penCol = st_.cols + 1;
    else
      st_.penRow = st_.penCol = 0;
  }

  // The pen a stroke is written in: the one it needs, or for blanks alone the terminal's own
  // with their background.
  Pen StrokePen(const Stroke& s) const {
    if (!s.anyInk || !st_.penKnown) return s.pen;
    Pen pen = st_.pen;
    pen.bg = s.pen.bg;
    pen.reverse = s.pen.reverse;
    pen.blink = s.pen.blink;
    return pen;
  }

  // The bytes of the move a stroke starts with, from where the terminal stands now, as the
  // order of the strokes weighs it: without the column and row addresses and the reverse
  // index. Those are then taken wherever they are shorter, but a pick weighed with them came
  // out longer on some screens as often as shorter on others; weighed without, every frame is
  // the one it was, less the bytes they save.
  int MoveCost(const Stroke& s) const {
    const int trow = top_ + s.row, tcol = left_ + s.first;
    if (st_.penCol > st_.cols)
      return trow == st_.penRow + 1 && tcol == 1 ? 0 : FromWrapCost(trow, tcol, MoveForms{});
    return CursorMoveCost(st_.penRow, st_.penCol, trow, tcol);
  }

  // Waiting to wrap, a carriage return still takes every terminal to the row's first column
  // (only the other moves differ): from there a short move may beat an address.
  int FromWrapCost(int trow, int tcol, const MoveForms& forms) const {
    const int address = CursorMoveCost(0, 0, trow, tcol);
    if (st_.penRow <= 0) return address;
    return std::min(address, 1 + CursorMoveCost(st_.penRow, 1, trow, tcol, forms));
  }

  // The first move is made in the pen before: the cells it passes need another.
  void Write(const ScreenCells& next, const Stroke& s, Mask& todo) {
    bool first = true;
    for (int c = s.first; c <= s.last;) {
      if (!todo[Index(s.row, c)]) {
        ++c;
        continue;
      }
      Reach(next, s.row, c, todo);
      if (first) SetPen(StrokePen(s));
      first = false;
      c = Piece(next, s.row, c, todo);
    }
  }

  // Writes the needed cell at col and the ones after it that look the same, the cheapest
  // way the terminal allows: glyphs, a repeat, or an erase. Returns the column after them.
  int Piece(const ScreenCells& next, int row, int col, Mask& todo) {
    const Cell& cell = At(next, row, col);
    if (col == Screen::kCols || !SameLook(At(next, row, col + 1), cell)) {
      // A cell unlike the next (most of a text's): its glyph, shorter than any erase.
      SetPen(PenToWrite(cell));
      wrapping_ = false;
      out_ += looks_->Glyph(cell.ch);
      Advance(1);
      todo[Index(row, col)] = false;
      return col + 1;
    }
    int end = col;
    while (end < Screen::kCols && SameLook(At(next, row, end + 1), cell)) ++end;
    int upto = col;
    for (int c = col; c <= end; ++c)
      if (todo[Index(row, c)]) upto = c;
    const int n = upto - col + 1;
    SetPen(PenToWrite(cell));
    const auto written = [&](int last) {
      for (int c = col; c <= last; ++c) todo[Index(row, c)] = false;
    };
    const bool wrapping = wrapping_;  // the terminal is still at the end of the row above
    wrapping_ = false;

    // The cells look the same: the same glyph n times, or it and a repeat.
    const std::string_view glyph = looks_->Glyph(cell.ch);
    size_t plain = glyph.size() * static_cast<size_t>(n);
    const bool repeat = caps_->repeatChar && n > 1 && (glyph.size() == 1 || caps_->repeatUtf8) &&
                        glyph.size() + CsiCost(n - 1) < plain;
    const size_t best = repeat ? glyph.size() + CsiCost(n - 1) : plain;
    if (IsBlankGlyph(glyph) && ErasesAsBlanks(st_.pen, *caps_)) {
      // The cursor stays where an erase starts: its cost includes the move past the cells.
      // Still waiting to wrap, the cursor must first be put on the row's first cell.
      const std::string move = wrapping ? CursorMove(0, 0, st_.penRow, st_.penCol) : "";
      const bool toEdge = end == Screen::kCols && left_ + Screen::kCols == st_.cols;
      if (caps_->eraseLine && toEdge && move.size() + kEraseLine.size() < best) {
        out_ += move;
        out_ += kEraseLine;
        written(end);
        return end + 1;
      }
      if (caps_->eraseChars && move.size() + CsiCost(n) + CsiCost(n) < best) {
        out_ += move;
        out_ += CsiCommand(n, 'X');
        written(upto);
        return upto + 1;
      }
    }
    if (repeat) {
      out_ += glyph;
      out_ += CsiCommand(n - 1, 'b');
    } else {
      for (int k = 0; k < n; ++k) out_ += glyph;
    }
    Advance(n);
    written(upto);
    return upto + 1;
  }

  // Puts the terminal's cursor on screen cell (row, col): by rewriting the cells in between
  // when that is shorter and needs no colour change, else by a cursor move.
  void Reach(const ScreenCells& next, int row, int col, Mask& todo) {
    int trow = top_ + row, tcol = left_ + col;
    if (st_.penRow == trow && st_.penCol == tcol) return;
    if (st_.penCol > st_.cols && trow == st_.penRow + 1 && tcol == 1) {
      st_.penRow = trow;
      st_.penCol = 1;
      wrapping_ = true;
      return;
    }
    if (st_.penRow == trow && st_.penCol > left_ && st_.penCol < tcol) {
      const int move = CursorMoveCost(st_.penRow, st_.penCol, trow, tcol, caps_->moves);
      int gap = 0;
      for (int c = st_.penCol - left_; c < col && gap < move; ++c) {
        const Cell& cell = At(next, row, c);
        gap = PenToWrite(cell) != st_.pen ? move
                                          : gap + static_cast<int>(looks_->Glyph(cell.ch).size());
      }
      if (gap < move) {
        for (int c = st_.penCol - left_; c < col; ++c) {
          out_ += looks_->Glyph(At(next, row, c).ch);
          todo[Index(row, c)] = false;
        }
        st_.penCol = tcol;
        return;
      }
    }
    MoveTo(trow, tcol);
  }

  void MoveTo(int row, int col) {
    if (st_.penCol > st_.cols) {
      if (FromWrapCost(row, col, caps_->moves) < CursorMoveCost(0, 0, row, col)) {
        out_ += '\r';
        st_.penCol = 1;
      } else {
        st_.penRow = st_.penCol = 0;
      }
    }
    AppendCursorMove(out_, st_.penRow, st_.penCol, row, col, caps_->moves);
    st_.penRow = row;
    st_.penCol = col;
  }

  TerminalState st_;
  const TermCaps* caps_;
  const CellLooks* looks_;
  int top_ = 0;
  int left_ = 0;
  int penChanges_ = 0;     // counts the colour changes, which make the known costs stale
  bool wrapping_ = false;  // Reach left the cursor for the wrap that the next glyph makes
  std::vector<std::pair<size_t, size_t>> erased_;  // by Backgrounds: first cell, count
  std::string out_;
};

// One way of writing a frame, and what its orders share, worked out once: the clear, the
// backgrounds, the strokes. Where the backgrounds are erased first, the glyphs in the clear's
// own pen are written before them (no erase touches their cells): the pen the clear left is
// used up, not changed back to after the erases.
struct Way {
  explicit Way(const FrameWriter& w) : start(w) {}
  FrameWriter start;
  bool fill = false;
  Mask need;  // after the backgrounds, without the early strokes' cells
  std::vector<Stroke> strokes;
  int kinds = 0;
  Mask earlyNeed{};
  std::vector<Stroke> early;
  int earlyKinds = 0;
  bool cleared = false;
  size_t size() const { return strokes.size() + early.size(); }
};

// Each way is written out and the shortest kept: the bytes decide, not a guess at them. A
// repaint tries the clear in the two commonest backgrounds of the blanks, and with the
// backgrounds of larger areas erased first.
class Ways {
 public:
  Ways(const FrameWriter& w, const Screen& next, const CellLooks& looks, const TermCaps& caps,
       bool repaint, int cols)
      : next_(next), cells_(next.cells()), wraps_(caps.wrapsOnNextGlyph && cols == Screen::kCols) {
    std::vector<std::optional<uint8_t>> clears{std::nullopt};
    if (repaint) {
      const std::vector<uint8_t> attrs = ClearingAttrs(cells_, looks, caps, 2);
      if (!attrs.empty()) clears.assign(attrs.begin(), attrs.end());
      wide_ = WideRuns(cells_, looks, caps);
    }
    ways_.reserve(2 * clears.size());
    for (const std::optional<uint8_t>& clear : clears) {
      Add(w, looks, repaint, clear, false);
      if (repaint && clear) Add(w, looks, repaint, clear, true);
    }
  }

  // The shortest of the ways; `search`: its order is then searched for a shorter one too (see
  // ShorterOrder).
  Rendered Shortest(bool search) {
    // The way of the fewest strokes is most often the shortest: tried first, it lets the
    // others be given up the sooner. (The ways are large: their order is sorted, not they.)
    std::vector<const Way*> tried;
    for (const Way& way : ways_) tried.push_back(&way);
    std::stable_sort(tried.begin(), tried.end(),
                     [](const Way* x, const Way* y) { return x->size() < y->size(); });
    for (const Way* way : tried)
      for (PaintOrder order : {PaintOrder::kRows, PaintOrder::kColours}) {
        // Row by row wins where nothing can be cleared (and a frame of a few cells is written
        // so): after a clear a colour's strokes together always came out shorter.
        if (order == PaintOrder::kRows && way->cleared) continue;
        Attempt(*way, order, nullptr, search);
        if (way->size() < 2) break;  // the orders cannot differ
      }
    if (search && bestWay_ != nullptr) {
      const std::vector<int> order =
          ShorterOrder(bestWay_->strokes, bestRecord_.picks, bestRecord_.start, wraps_);
      if (!order.empty()) Attempt(*bestWay_, PaintOrder::kGiven, &order, false);
    }
    return std::move(*best_);
  }

 private:
  void Add(const FrameWriter& w, const CellLooks& looks, bool repaint,
           const std::optional<uint8_t>& clear, bool fill) {
    // The same clear without the backgrounds is the way before.
    const Mask* unfilled = fill ? &ways_.back().need : nullptr;
    Way& way = ways_.emplace_back(w);
    way.fill = fill;
    way.cleared = repaint && clear.has_value();
    if (repaint) way.start.Repaint(clear);
    if (fill) {
      FrameWriter erased = way.start;
      erased.Backgrounds(wide_);
      way.need = erased.NeededAfterErasing(cells_, *unfilled);
      way.earlyNeed = way.start.InPenOf(*clear, cells_, way.need);
      way.early = StrokesOf(cells_, way.earlyNeed, looks, wraps_, way.earlyKinds);
    } else {
      way.need = way.start.Needed(cells_);
    }
    way.strokes = StrokesOf(cells_, way.need, looks, wraps_, way.kinds);
  }

  // Writes the way out in the order, and keeps it where it is the shortest so far (with the
  // strokes it picked where `record`).
  void Attempt(const Way& way, PaintOrder order, const std::vector<int>* given, bool record) {
    FrameWriter writer = way.start;
    const size_t bound = best_ ? best_->bytes.size() : std::string::npos;
    if (way.fill) {
      // The early strokes are the clear's own pen's: their order is not searched.
      const PaintOrder early = given ? PaintOrder::kColours : order;
      if (!writer.Cells(cells_, way.earlyNeed, way.early, way.earlyKinds, early, bound)) return;
      writer.Backgrounds(wide_);
    }
    record_.picks.clear();
    if (record) record_.picks.reserve(way.strokes.size());
    if (!writer.Cells(cells_, way.need, way.strokes, way.kinds, order, bound, given,
                      record ? &record_ : nullptr))
      return;
    writer.Shows(cells_);
    writer.Cursor(next_);
    Rendered r = writer.Done();
    if (best_ && r.bytes.size() >= best_->bytes.size()) return;
    best_ = std::move(r);
    bestWay_ = &way;
    std::swap(bestRecord_, record_);
  }

  const Screen& next_;
  const ScreenCells& cells_;
  bool wraps_;
  std::vector<WideRun> wide_;
  std::vector<Way> ways_;
  std::optional<Rendered> best_;
  const Way* bestWay_ = nullptr;
  Record bestRecord_, record_;
};

}  // namespace

std::string TooSmallNotice(int rows, int cols) {
  return "Please enlarge the terminal to 80 x 25 (it is " + std::to_string(cols) + " x " +
         std::to_string(rows) + ")";
}

Rendered RenderFrame(const TerminalState& shown, const Screen& next, int rows, int cols,
                     const TermCaps& caps) {
  const CellLooks looks(caps);
  FrameWriter w(shown, caps, looks, rows, cols);
  bool sameSize = shown.rows == rows && shown.cols == cols;
  if (rows < Screen::kRows || cols < Screen::kCols) {
    if (!(shown.notice && sameSize)) w.Notice(TooSmallNotice(rows, cols));
    return w.Done();
  }
  const bool repaint = !shown.painted || !sameSize;
  Ways ways(w, next, looks, caps, repaint, cols);
  return ways.Shortest(repaint && rows == Screen::kRows && cols == Screen::kCols);
}

Margins CentredMargins(int rows, int cols) {
  return {(rows - Screen::kRows) / 2, (cols - Screen::kCols) / 2};
}

}  // namespace tova
