#pragma once

#include <array>
#include <functional>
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

// Cells next to each other on a row that one pen writes, left to right.
struct Stroke {
  int row = 0;
  int first = 0;  // columns
  int last = 0;
  Pen pen;              // the pen of its glyphs
  bool anyInk = false;  // only blanks: the pen's foreground does not matter
};

// The cells of `need` cut into strokes, row by row: a stroke ends where the next cell is not
// needed or needs another pen. A blank goes with the glyphs beside it whatever their ink.
std::vector<Stroke> StrokesOf(const Screen& next, const CellMask& need, const TermCaps& caps);

// The order strokes are written in. Row by row is the order of reading. Nearest takes next the
// stroke whose cursor move and colour change cost the fewest bytes from where the terminal
// stands. By colour takes the nearest of those the pen in use writes while any is left, so that
// a colour's strokes go together however far apart they are.
enum class PaintOrder { kRows, kNearest, kColours };

// What starting a stroke costs from the terminal's state, in bytes.
struct StartCost {
  int move = 0;
  int colour = 0;
};

class StrokePicker {
 public:
  StrokePicker(std::vector<Stroke> strokes, PaintOrder order);
  size_t size() const { return strokes_.size(); }
  // The next stroke to write, nullptr when all are written; `cost` gives the bytes a stroke
  // costs to start from the terminal's state (only asked for in the nearest order).
  const Stroke* Next(const std::function<StartCost(const Stroke&)>& cost);

 private:
  std::vector<Stroke> strokes_;
  std::vector<bool> done_;
  PaintOrder order_;
  size_t first_ = 0;  // no stroke before it is left
};

}  // namespace tova
