#pragma once

#include <string>

namespace tova {

// A control sequence with one count: CSI n final, the count left out when it is 1.
std::string CsiCommand(int n, char final);
void AppendCsi(std::string& out, int n, char final);
// Appends n in decimal, as std::to_string would give it, without a string of its own.
void AppendDecimal(std::string& out, int n);

// The shortest sequence that moves the terminal's cursor from (row, col) to (toRow, toCol),
// 1-based; row 0 means the cursor's place is not known. "" when it is there already. Output
// is raw (no newline translation): a line feed goes a row down in the same column, and it is
// sent only towards a row that exists, so it never scrolls.
std::string CursorMove(int row, int col, int toRow, int toCol);

// The length of CursorMove(row, col, toRow, toCol), without building it.
int CursorMoveCost(int row, int col, int toRow, int toCol);

}  // namespace tova
