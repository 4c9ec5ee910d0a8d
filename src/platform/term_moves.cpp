/*
 * Builds cursor sequences as plain text and keeps no state: CursorMove starts from the absolute
 * move, which works from anywhere, and lets a relative one replace it only when that is strictly
 * shorter.
 */
#include "platform/term_moves.h"

namespace tova {

std::string CsiCommand(int n, char final) {
  return "\x1b[" + (n == 1 ? std::string() : std::to_string(n)) + final;
}

std::string CursorMove(int r, int c, int row, int col) {
  if (r == row && c == col) return {};
  std::string best = "\x1b[" +
                     (row == 1 && col == 1 ? std::string()
                      : col == 1           ? std::to_string(row)
                                           : std::to_string(row) + ";" + std::to_string(col)) +
                     "H";
  if (r == 0) return best;
  auto consider = [&best](std::string s) {
    if (s.size() < best.size()) best = std::move(s);
  };
  if (r == row) {
    if (col == 1) consider("\r");
    if (col > c) consider(CsiCommand(col - c, 'C'));
    if (col < c) consider(col == c - 1 ? std::string("\b") : CsiCommand(c - col, 'D'));
  }
  if (col == 1 && row == r + 1) consider("\r\n");
  // A bare line feed keeps the column only while the tty does not add a carriage return to it.
  if (c == col && row > r) consider(row == r + 1 ? std::string("\n") : CsiCommand(row - r, 'B'));
  if (c == col && row < r) consider(CsiCommand(r - row, 'A'));
  return best;
}

}  // namespace tova
