#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/term_caps.h"
#include "platform/term_style.h"
#include "screen/screen.h"

namespace tova::test {

// A small terminal that the bytes a program writes are replayed on: UTF-8 glyphs, autowrap
// with the wait at the last column, the cursor moves, SGR, erasing (with or without bce) and
// repeating, the cursor's visibility and shape. Whatever else arrives is recorded as an error.
class TerminalModel {
 public:
  struct Cell {
    std::string glyph = " ";
    Pen pen;
  };

  TerminalModel(int rows, int cols, const TermCaps& caps);

  void Feed(std::string_view bytes);

  // What differs between the terminal and `screen` shown centred on it (glyphs, colours as
  // far as they can be seen, the cursor), one line each; "" when nothing does.
  std::string Differences(const Screen& screen) const;

  const Cell& at(int row, int col) const { return cells_[Index(row, col)]; }
  std::vector<std::string> errors;
  bool alternate = false;

 private:
  size_t Index(int row, int col) const;
  void Print(std::string glyph);
  void Control(char c);
  void Sequence(std::string_view params, char final);
  void Sgr(std::string_view params);
  void Erase(int row, int from, int to);
  void MoveTo(int row, int col);

  int rows_, cols_;
  TermCaps caps_;
  std::vector<Cell> cells_;
  int row_ = 1, col_ = 1;
  bool wrapPending_ = false;
  Pen pen_;
  std::string last_;  // the glyph just printed, for a repeat; "" after anything else
  bool cursorVisible_ = true;
  int cursorShape_ = -1;
  std::string pending_;  // an incomplete sequence or glyph at the end of a Feed
};

}  // namespace tova::test
