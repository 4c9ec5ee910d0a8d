#pragma once

#include <string>

namespace tova {

// A control sequence with one count: CSI n final, the count left out when it is 1.
std::string CsiCommand(int n, char final);

// The shortest sequence that moves the terminal's cursor from (row, col) to (toRow, toCol),
// 1-based; row 0 means the cursor's place is not known. "" when it is there already.
std::string CursorMove(int row, int col, int toRow, int toCol);

}  // namespace tova
