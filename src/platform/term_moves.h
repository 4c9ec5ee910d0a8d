#pragma once

#include <algorithm>
#include <string>

namespace tova {

// The moves a terminal takes beyond the address, the relative CSI moves, CR, LF and BS, as its
// terminfo entry lists them: each is a byte shorter than the others where it fits.
struct MoveForms {
  bool column = false;  // hpa: CSI n G, to column n of the row
  bool row = false;     // vpa: CSI n d, to row n in the same column
  bool up = false;      // ri: ESC M, a row up (never sent from the top row, where it scrolls)
};

// A control sequence with one count: CSI n final, the count left out when it is 1.
std::string CsiCommand(int n, char final);
void AppendCsi(std::string& out, int n, char final);
// Appends n in decimal, as std::to_string would give it, without a string of its own.
void AppendDecimal(std::string& out, int n);

// The shortest sequence that moves the terminal's cursor from (row, col) to (toRow, toCol),
// 1-based; row 0 means the cursor's place is not known. "" when it is there already. Output
// is raw (no newline translation): a line feed goes a row down in the same column, and it is
// sent only towards a row that exists, so it never scrolls.
std::string CursorMove(int row, int col, int toRow, int toCol, const MoveForms& forms = {});
// Appends CursorMove(row, col, toRow, toCol, forms) to out.
void AppendCursorMove(std::string& out, int row, int col, int toRow, int toCol,
                      const MoveForms& forms = {});

// The digits of n >= 0 in decimal.
constexpr int DecimalDigits(int n) {
  if (n < 10) return 1;
  if (n < 100) return 2;
  int digits = 3;
  for (n /= 1000; n > 0; n /= 10) ++digits;
  return digits;
}

// The length of CursorMove(r, c, row, col, forms).
int CursorMoveCost(int r, int c, int row, int col, const MoveForms& forms);

// The length of CursorMove(r, c, row, col), without building it: the same choice as
// CursorMove's, in the cost alone. Inline: the writer weighs many moves for each it makes.
inline int CursorMoveCost(int r, int c, int row, int col) {
  if (r == row && c == col) return 0;
  const auto csi = [](int n) { return n == 1 ? 3 : 3 + DecimalDigits(n); };  // CSI n x
  const auto address = [&] {  // CSI row;col H, the parts that are 1 left out
    return col == 1 ? (row == 1 ? 3 : 3 + DecimalDigits(row))
                    : 4 + DecimalDigits(row) + DecimalDigits(col);
  };
  if (r == 0) return address();
  constexpr int kMaxRepeatedControls = 3;  // LF or BS sent as they are, rather than a sequence
  const int dv = row - r, dh = col - c;
  const int v = dv == 0 ? 0 : dv < 0 ? csi(-dv) : (dv <= kMaxRepeatedControls ? dv : csi(dv));
  int h = col == 1 ? 1 : 1 + csi(col - 1);  // from the row's start
  if (dh == 0) h = 0;
  if (dh > 0) h = std::min(h, csi(dh));
  if (dh < 0) h = std::min(h, -dh <= kMaxRepeatedControls ? -dh : csi(-dh));
  // An address is three bytes at least, four to the first column of a lower row, six elsewhere.
  const int least = col > 1 ? 6 : row > 1 ? 4 : 3;
  return v + h <= least ? v + h : std::min(address(), v + h);
}

}  // namespace tova
