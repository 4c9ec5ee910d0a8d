#pragma once

#include <array>
#include <string>

#include "platform/term_caps.h"
#include "platform/term_style.h"
#include "screen/screen.h"

namespace tova {

// What the terminal shows after the frames sent so far, as far as the writer knows it.
struct TerminalState {
  int rows = 0;  // the terminal's size the last frame was drawn for
  int cols = 0;
  bool painted = false;  // cells is what the terminal shows; false: repaint everything
  bool notice = false;   // the terminal is too small and shows the notice instead
  std::array<Cell, Screen::kRows * Screen::kCols> cells{};
  int penRow = 0;  // the terminal's cursor, 1-based terminal coordinates; 0: not known
  int penCol = 0;
  bool penKnown = false;  // pen holds the terminal's graphic rendition
  Pen pen;
  int cursorVisible = -1;  // -1: not known
  int cursorShape = -1;    // a CursorShape, or -1: the user's own
};

struct Rendered {
  std::string bytes;
  TerminalState state;
};

// The bytes that take a terminal of rows x cols from what it shows to the screen next, and
// what it shows afterwards. Only the cells whose look changed are sent, with the shortest
// cursor moves and colour changes; a terminal larger than the screen shows it centred, a
// smaller one a notice asking for more room.
Rendered RenderFrame(const TerminalState& shown, const Screen& next, int rows, int cols,
                     const TermCaps& caps);

// The blank rows above and columns left of the screen centred in a terminal of rows x cols.
struct Margins {
  int top;
  int left;
};
Margins CentredMargins(int rows, int cols);

// The notice a terminal too small for the screen shows.
std::string TooSmallNotice(int rows, int cols);

}  // namespace tova
