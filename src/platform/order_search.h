#pragma once

#include <vector>

#include "platform/paint_order.h"
#include "platform/term_style.h"

namespace tova {

// Where the terminal's cursor and pen stand before a frame's strokes, in screen coordinates:
// a column past the last means the terminal waits to wrap; row 0, that the place is not known.
struct OrderStart {
  int row = 0;
  int col = 0;
  Pen pen;
};

// A shorter order of the strokes a frame wrote, `picks` (indices into `strokes`, each written
// with the strokes it wraps into), as the same indices in their new order; empty where none
// was found. Written a colour at a time, a frame jumps over a stroke of another colour between
// two of its own on a row and comes back for it later, a move or two where two colour changes
// in its place may cost less: each stroke is tried just after the one to its left on its row,
// just before the one to its right, and just after the one straight above it. Only the moves
// and colour changes between the strokes are weighed, each stroke taken to end past its last
// cell (`wraps`: the terminal then waits at the last column): the caller writes the order out
// and keeps it where the frame is shorter.
std::vector<int> ShorterOrder(const std::vector<Stroke>& strokes, const std::vector<int>& picks,
                              const OrderStart& start, bool wraps);

}  // namespace tova
