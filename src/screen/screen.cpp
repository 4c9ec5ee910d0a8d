/*
 * Turns bytes into cells and cursor moves on the text screen. Teletype writes at the cursor and
 * leaves row changes to NewLine, which scrolls on the last row and keeps the column. Index throws
 * if a byte is written with the cursor off the screen.
 */
#include "screen/screen.h"

#include <stdexcept>

namespace tova {

size_t Screen::Index(int row, int col) {
  if (row < 1 || row > kRows || col < 1 || col > kCols) throw std::out_of_range("screen cell");
  return static_cast<size_t>((row - 1) * kCols + (col - 1));
}

void Screen::Clear() {
  cells_.fill(Cell{' ', textAttr});
  cursor.row = 1;
  cursor.col = 1;
}

void Screen::ScrollUp() {
  // Going from the top down, each row is read before it is overwritten.
  for (int r = 1; r < kRows; ++r)
    for (int c = 1; c <= kCols; ++c) at(r, c) = at(r + 1, c);
  for (int c = 1; c <= kCols; ++c) at(kRows, c) = Cell{' ', textAttr};
}

void Screen::NewLine() {
  if (cursor.row == kRows)
    ScrollUp();
  else
    ++cursor.row;
}

void Screen::Teletype(std::string_view bytes) {
  for (char raw : bytes) {
    auto ch = static_cast<uint8_t>(raw);
    switch (ch) {
      case '\r':
        cursor.col = 1;
        continue;
      case '\n':
        NewLine();
        continue;
      case '\b':
        if (cursor.col > 1) --cursor.col;
        continue;
      case '\t':
        // At least one blank is written: a tab at column 9 goes to 17, one at 75 wraps to column
        // 1.
        do Teletype(" ");
        while ((cursor.col - 1) % 8 != 0);
        continue;
      default:
        break;
    }
    at(cursor.row, cursor.col) = Cell{ch, textAttr};
    if (++cursor.col > kCols) {
      cursor.col = 1;
      NewLine();
    }
  }
}

void Screen::PrintLine(std::string_view bytes) {
  Teletype(bytes);
  Teletype("\r\n");
}

std::string Screen::Text(int row, int first, int last) const {
  std::string out;
  for (int c = first; c <= last; ++c) out.push_back(static_cast<char>(at(row, c).ch));
  return out;
}

}  // namespace tova
