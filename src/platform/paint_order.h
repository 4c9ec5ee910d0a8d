#pragma once

#include <array>
#include <vector>

#include "platform/term_caps.h"
#include "platform/term_style.h"
#include "screen/screen.h"

namespace tova {

// One flag per screen cell, row by row.
using CellMask = std::array<bool, Screen::kRows * Screen::kCols>;

inline size_t CellIndex(int row, int col) {
  return static_cast<size_t>((row - 1) * Screen::kCols + (col - 1));
}

// A screen's cells row by row, read without the screen's bounds check: the writer reads each
// many times for each way it tries.
using ScreenCells = std::array<Cell, Screen::kRows * Screen::kCols>;

inline const Cell& At(const ScreenCells& cells, int row, int col) {
  return cells[CellIndex(row, col)];
}

// Cells next to each other on a row that one pen writes, left to right.
struct Stroke {
  int row = 0;
  int first = 0;  // columns
  int last = 0;
  Pen pen;              // the pen of its glyphs
  bool anyInk = false;  // only blanks: the pen's foreground does not matter
  int kind = 0;         // the same for strokes of the same pen and anyInk, from 0 up
  int then = -1;        // the stroke the glyph after its last, at the end of the row, wraps to
};

// The cells of `need` cut into strokes, row by row: a stroke ends where the next cell is not
// needed or needs another pen. A blank goes with the glyphs beside it whatever their ink.
// `kinds` is set to the number of kinds of stroke. Where `wraps` (the terminal is as wide as the
// screen and waits at the last column for the next glyph), a stroke that ends a row is linked to
// one of its pen that starts the next.
std::vector<Stroke> StrokesOf(const ScreenCells& next, const CellMask& need, const CellLooks& looks,
                              bool wraps, int& kinds);

// The order strokes are written in. Row by row is the order of reading. By colour takes next,
// of the strokes the pen in use writes, the one whose cursor move costs the fewest bytes from
// where the terminal stands, while any is left, so that a colour's strokes go together however
// far apart they are; it puts off a stroke that has one of its pen still to write straight
// above it, so that a box's side is drawn down from its top, a line feed apart, not up from its
// foot. Then it takes the stroke whose move and colour change together cost the fewest bytes.
enum class PaintOrder { kRows, kColours };

// What starting a stroke costs from the terminal's state, in bytes.
struct StartCost {
  int move = 0;
  int colour = 0;
};

class StrokePicker {
 public:
  // `strokes` must outlive the picker.
  StrokePicker(const std::vector<Stroke>& strokes, PaintOrder order);
  // The next stroke to write, nullptr when all are written. cost(stroke, limit) gives the
  // bytes a stroke costs to start from the terminal's state (asked for in colour order only);
  // it may give the colour change alone where that reaches limit.
  // cursorRow is the screen row the terminal's cursor is on, 0 where that is not known.
  template <typename Cost>
  const Stroke* Next(const Cost& cost, int cursorRow);
  // The stroke `s` wraps to, where it is still to write (it is then taken as written).
  const Stroke* Then(const Stroke& s);

 private:
  // How many strokes still to write, in the order of reading, the next is chosen among: a
  // screen's colour areas lie within that many, and a frame is chosen in well under a
  // millisecond.
  static constexpr int kLookAhead = 64;
  // More than the cheapest move one row down costs beyond one up (three bytes).
  static constexpr int kPutOff = 4;
  const std::vector<Stroke>& strokes_;
  std::vector<char> done_;    // not vector<bool>: read for each stroke weighed
  std::vector<int> above_;    // the stroke of the same pen and columns a row up, or -1
  std::vector<int> follows_;  // the stroke that wraps to this one (see Then), or -1
  PaintOrder order_;
  size_t first_ = 0;  // no stroke before it is left
};

template <typename Cost>
const Stroke* StrokePicker::Next(const Cost& cost, int cursorRow) {
  while (first_ < strokes_.size() && done_[first_]) ++first_;
  if (first_ == strokes_.size()) return nullptr;
  size_t pick = first_;
  if (order_ != PaintOrder::kRows) {
    // A stroke that needs no colour change beats any that does. `cost` may stop short once a
    // stroke cannot be cheaper than `limit`.
    constexpr int kOtherColour = 1 << 16;
    auto rank = [this](StartCost c, size_t i) {
      if (c.colour > 0) return kOtherColour + c.move + c.colour;
      const bool fromAbove = above_[i] >= 0 && !done_[static_cast<size_t>(above_[i])];
      return c.move + (fromAbove ? kPutOff : 0);
    };
    auto limit = [](int best) { return best < kOtherColour ? 1 : best - kOtherColour; };
    int best = rank(cost(strokes_[first_], 1 << 20), first_);
    for (size_t i = first_ + 1, left = kLookAhead; i < strokes_.size() && best > 0 && left > 0;
         ++i) {
      // More than three rows down a move is four bytes at least (a cursor down or an
      // address), and the strokes further on lie lower still.
      if (best <= 4 && cursorRow > 0 && strokes_[i].row > cursorRow + 3) break;
      if (done_[i] || (follows_[i] >= 0 && !done_[static_cast<size_t>(follows_[i])])) continue;
      --left;
      const int r = rank(cost(strokes_[i], limit(best)), i);
      if (r < best) best = r, pick = i;
    }
  }
  done_[pick] = true;
  return &strokes_[pick];
}

}  // namespace tova
