/*
 * Compares cells of a screen with what a test expects and stops at the first difference, whose
 * position and contents go into the failure message. Rows and columns count from 1. TextAt also
 * adds a dump of the whole screen, so that a text standing elsewhere can be found.
 */
#include "support/screen_matchers.h"

#include <algorithm>

namespace tova::test {

::testing::AssertionResult TextAt(const Screen& screen, int row, int col, std::string_view text,
                                  int attr) {
  for (size_t i = 0; i < text.size(); ++i) {
    int c = col + static_cast<int>(i);
    // Tested before the cell is read, so that a text too long for the row fails with a message
    // instead of reaching past it.
    if (c > Screen::kCols)
      return ::testing::AssertionFailure() << "text runs past column 80 at row " << row;
    const Cell& cell = screen.at(row, c);
    // Compared as unsigned bytes, since a char above 0x7F may be negative.
    if (cell.ch != static_cast<uint8_t>(text[i]) || (attr >= 0 && cell.attr != attr)) {
      return ::testing::AssertionFailure()
             << "row " << row << " col " << c << ": expected '" << text << "' (attr " << attr
             << ") from col " << col << ", found '"
             << screen.Text(row, col,
                            std::min(Screen::kCols, col + static_cast<int>(text.size()) - 1))
             << "' with attr " << int(cell.attr) << " at the first difference\n"
             << Dump(screen);
    }
  }
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult CellsAre(const Screen& screen, int row, int first, int last, char ch,
                                    int attr) {
  // Both ends are included; a range with first greater than last checks nothing and passes.
  for (int c = first; c <= last; ++c) {
    const Cell& cell = screen.at(row, c);
    if (cell.ch != static_cast<uint8_t>(ch) || cell.attr != attr)
      return ::testing::AssertionFailure()
             << "row " << row << " col " << c << ": char " << int(cell.ch) << " attr "
             << int(cell.attr) << ", expected " << int(static_cast<uint8_t>(ch)) << " attr "
             << attr;
  }
  return ::testing::AssertionSuccess();
}

std::string Dump(const Screen& screen) {
  std::string out;
  for (int r = 1; r <= Screen::kRows; ++r) out += screen.Text(r) + "\n";
  return out;
}

}  // namespace tova::test
