#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "screen/screen.h"

namespace tova::test {

// Checks that a text stands at (row, col) in the given attribute (-1: any attribute).
::testing::AssertionResult TextAt(const Screen& screen, int row, int col, std::string_view text,
                                  int attr = -1);

// Checks every cell of a rectangle for one character and attribute.
::testing::AssertionResult CellsAre(const Screen& screen, int row, int first, int last, char ch,
                                    int attr);

// The whole screen as 25 lines of text, for failure messages.
std::string Dump(const Screen& screen);

}  // namespace tova::test
