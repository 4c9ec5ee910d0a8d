#pragma once

#include <vector>

#include "screen/screen.h"

namespace tova {

// A block of screen cells, rows and columns from 1, both ends included.
struct CellRect {
  int top;
  int left;
  int bottom;
  int right;
  int Cells() const { return (bottom - top + 1) * (right - left + 1); }
  bool operator==(const CellRect&) const = default;
};

// The blocks a console that writes rectangles of cells (the Windows console's
// WriteConsoleOutput) writes to turn the screen it shows into the next one: every cell whose
// character or colour changed, in as few blocks as the changes form. A few unchanged cells
// between two changes on a row are written with them, as one call costs more than they do;
// rows changed over the same columns are one block. Nothing shown yet: the whole screen.
std::vector<CellRect> ChangedRects(const Screen* shown, const Screen& next);

// The cells the blocks hold, written or not.
int CellsIn(const std::vector<CellRect>& rects);

}  // namespace tova
