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

// How a move is made: absolute, or a vertical part (line feeds, CUD, CUU) with a horizontal
// one (CR, backspaces, CUF, CUB, or CR and CUF) from the column it leaves.
enum class Vertical { kNone, kLineFeeds, kDown, kUp };
enum class Horizontal { kNone, kReturn, kReturnRight, kRight, kBackspaces, kLeft };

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

Plan Best(int r, int c, int row, int col) {
  Plan best;
  best.cost = AbsoluteCost(row, col);
  if (r == 0) return best;
  struct Option {
    int cost;
    int kind;
  };
  Option vs[3];
  int nv = 0;
  const int dv = row - r;
  if (dv == 0) vs[nv++] = {0, static_cast<int>(Vertical::kNone)};
  if (dv > 0 && dv <= kMaxRepeatedControls) vs[nv++] = {dv, static_cast<int>(Vertical::kLineFeeds)};
  if (dv > 0) vs[nv++] = {CsiCost(dv), static_cast<int>(Vertical::kDown)};
  if (dv < 0) vs[nv++] = {CsiCost(-dv), static_cast<int>(Vertical::kUp)};
  Option hs[4];
  int nh = 0;
  const int dh = col - c;
  if (dh == 0) hs[nh++] = {0, static_cast<int>(Horizontal::kNone)};
  if (col == 1 && dh != 0) hs[nh++] = {1, static_cast<int>(Horizontal::kReturn)};
  if (col > 1) hs[nh++] = {1 + CsiCost(col - 1), static_cast<int>(Horizontal::kReturnRight)};
  if (dh > 0) hs[nh++] = {CsiCost(dh), static_cast<int>(Horizontal::kRight)};
  if (dh < 0) hs[nh++] = {CsiCost(-dh), static_cast<int>(Horizontal::kLeft)};
  if (dh < 0 && -dh <= kMaxRepeatedControls)
    hs[nh++] = {-dh, static_cast<int>(Horizontal::kBackspaces)};
  for (int i = 0; i < nv; ++i)
    for (int j = 0; j < nh; ++j)
      if (vs[i].cost + hs[j].cost < best.cost)
        best = {false, static_cast<Vertical>(vs[i].kind), static_cast<Horizontal>(hs[j].kind),
                vs[i].cost + hs[j].cost};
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

std::string CursorMove(int r, int c, int row, int col) {
  std::string out;
  AppendCursorMove(out, r, c, row, col);
  return out;
}

void AppendCursorMove(std::string& out, int r, int c, int row, int col) {
  if (r == row && c == col) return;
  const Plan p = Best(r, c, row, col);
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
  if (p.h == Horizontal::kReturnRight) AppendCsi(out, col - 1, 'C');
  if (p.h == Horizontal::kRight) AppendCsi(out, col - c, 'C');
  if (p.h == Horizontal::kBackspaces) out.append(static_cast<size_t>(c - col), '\b');
  if (p.h == Horizontal::kLeft) AppendCsi(out, c - col, 'D');
}

}  // namespace tova
