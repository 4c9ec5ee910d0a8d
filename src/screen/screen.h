#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tova {

// One character cell: a code page 437 byte and its attribute (bits 0-3 foreground,
// 4-6 background, 7 blink).
struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 7;
  bool operator==(const Cell&) const = default;
};

enum class CursorShape : uint8_t {
  kLowerHalf,  // overwrite
  kBlock,      // insert
};

struct Cursor {
  int row = 1;
  int col = 1;
  bool visible = true;
  CursorShape shape = CursorShape::kLowerHalf;
  bool operator==(const Cursor&) const = default;
};

constexpr uint8_t Attr(int fg, int bg) {
  return static_cast<uint8_t>((fg & 15) | ((bg & 7) << 4));
}

// The 25 x 80 text screen: the only truth of what is shown. Rows and columns count from 1.
// Pure data; the console presents it to a real display.
class Screen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kCols = 80;

  Cell& at(int row, int col) { return cells_[Index(row, col)]; }
  const Cell& at(int row, int col) const { return cells_[Index(row, col)]; }
  // Every cell, row by row: for a reader of them all, without a check of each place.
  const std::array<Cell, kRows * kCols>& cells() const { return cells_; }

  Cursor cursor;
  // The colour of teletype output at the cursor (the echo of a choice, printed lines).
  uint8_t textAttr = 7;
  // The PC's border colour; kept for completeness, no terminal shows it.
  uint8_t border = 0;

  // Every cell a blank in the text colour; the cursor goes home.
  void Clear();

  // Teletype output at the cursor in the text colour: CR, LF, BS and TAB move the cursor,
  // every other byte is written; passing column 80 wraps, passing row 25 scrolls up.
  void Teletype(std::string_view bytes);
  // Teletype output followed by the line end.
  void PrintLine(std::string_view bytes);

  // The characters of a row, columns first..last (for tests and diagnostics).
  std::string Text(int row, int first = 1, int last = kCols) const;

  bool operator==(const Screen&) const = default;

 private:
  static size_t Index(int row, int col);
  void NewLine();
  void ScrollUp();

  std::array<Cell, kRows * kCols> cells_{};
};

}  // namespace tova
