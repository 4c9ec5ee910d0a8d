#include "platform/term_moves.h"

#include <algorithm>

namespace tova {
namespace {

int Digits(int n) {
  return DecimalDigits(n);
}

int CsiCost(int n) {
  return n == 1 ? 3 : 3 + Digits(n);
}

// Counted control bytes (LF, BS) are shorter than a sequence only for a step or two.
constexpr int kMaxRepeatedControls = 3;

// How a move is made: absolute, or a vertical part (line feeds, CUD, CUU, VPA, RI) with a
// horizontal one (CR, backspaces, CUF, CUB, CR and CUF, or HPA) from the column it leaves.
// Where two cost the same, the one listed first is taken.
enum class Vertical { kNone, kLineFeeds, kDown, kUp, kRow, kReverseIndex };
enum class Horizontal { kNone, kReturn, kReturnRight, kRight, kBackspaces, kLeft, kColumn };

struct Plan {
  bool absolute = true;
  Vertical v = Vertical::kNone;
  Horizontal h = Horizontal::kNone;
  int cost = 0;
};

int AbsoluteCost(int row, int col) {
  if (row == 1 && col == 1) return 3;
  if (col == 1) return 3 + Digits(row);
  return 4 + Digits(row) + Digits(col);
}

// The cheapest of each part, the first listed of those that cost the same: a move's cost is the
// sum of its parts', so these two make the cheapest move.
Plan Best(int r, int c, int row, int col, const MoveForms& forms) {
  Plan best;
  best.cost = AbsoluteCost(row, col);
  if (r == 0) return best;
  const int dv = row - r, dh = col - c;
  Vertical v = Vertical::kNone;
  int vc = 0;
  if (dv > 0 && dv <= kMaxRepeatedControls) v = Vertical::kLineFeeds, vc = dv;
  if (dv > kMaxRepeatedControls) v = Vertical::kDown, vc = CsiCost(dv);
  if (dv < 0) v = Vertical::kUp, vc = CsiCost(-dv);
  if (dv != 0 && forms.row && CsiCost(row) < vc) v = Vertical::kRow, vc = CsiCost(row);
  if (dv == -1 && forms.up && 2 < vc) v = Vertical::kReverseIndex, vc = 2;
  Horizontal h = Horizontal::kNone;
  int hc = 0;
  if (dh != 0) {
    h = col == 1 ? Horizontal::kReturn : Horizontal::kReturnRight;
    hc = col == 1 ? 1 : 1 + CsiCost(col - 1);
    if (dh > 0 && CsiCost(dh) < hc) h = Horizontal::kRight, hc = CsiCost(dh);
    if (dh < 0 && CsiCost(-dh) < hc) h = Horizontal::kLeft, hc = CsiCost(-dh);
    if (dh < 0 && -dh <= kMaxRepeatedControls && -dh < hc) h = Horizontal::kBackspaces, hc = -dh;
    if (col > 1 && forms.column && CsiCost(col) < hc) h = Horizontal::kColumn, hc = CsiCost(col);
  }
  if (vc + hc < best.cost) best = {false, v, h, vc + hc};
  return best;
}

}  // namespace

void AppendDecimal(std::string& out, int n) {
  char digits[12];
  int k = 0;
  unsigned v = n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
  do digits[k++] = static_cast<char>('0' + v % 10);
  while ((v /= 10) != 0);
  if (n < 0) out += '-';
  while (k > 0) out += digits[--k];
}

// Appends CSI n final, the count left out when it is 1.
void AppendCsi(std::string& out, int n, char final) {
  out += "\x1b[";
  if (n != 1) AppendDecimal(out, n);
  out += final;
}

std::string CsiCommand(int n, char final) {
  std::string out;
  AppendCsi(out, n, final);
  return out;
}

std::string CursorMove(int r, int c, int row, int col, const MoveForms& forms) {
  std::string out;
  AppendCursorMove(out, r, c, row, col, forms);
  return out;
}

int CursorMoveCost(int r, int c, int row, int col, const MoveForms& forms) {
  return r == row && c == col ? 0 : Best(r, c, row, col, forms).cost;
}

void AppendCursorMove(std::string& out, int r, int c, int row, int col, const MoveForms& forms) {
  if (r == row && c == col) return;
  const Plan p = Best(r, c, row, col, forms);
  if (p.absolute) {
    out += "\x1b[";
    if (row != 1 || col != 1) AppendDecimal(out, row);
    if (col != 1) {
      out += ';';
      AppendDecimal(out, col);
    }
    out += 'H';
    return;
  }
  // A carriage return goes first: CR LF is the form every terminal takes as a new line.
  if (p.h == Horizontal::kReturn || p.h == Horizontal::kReturnRight) out += '\r';
  if (p.v == Vertical::kLineFeeds) out.append(static_cast<size_t>(row - r), '\n');
  if (p.v == Vertical::kDown) AppendCsi(out, row - r, 'B');
  if (p.v == Vertical::kUp) AppendCsi(out, r - row, 'A');
  if (p.v == Vertical::kRow) AppendCsi(out, row, 'd');
  if (p.v == Vertical::kReverseIndex) out += "\x1bM";
  if (p.h == Horizontal::kReturnRight) AppendCsi(out, col - 1, 'C');
  if (p.h == Horizontal::kRight) AppendCsi(out, col - c, 'C');
  if (p.h == Horizontal::kBackspaces) out.append(static_cast<size_t>(c - col), '\b');
  if (p.h == Horizontal::kLeft) AppendCsi(out, c - col, 'D');
  if (p.h == Horizontal::kColumn) AppendCsi(out, col, 'G');
}

}  // namespace tova
