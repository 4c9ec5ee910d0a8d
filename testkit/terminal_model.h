#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/term_caps.h"
#include "platform/term_style.h"
#include "screen/screen.h"

namespace tova::test {

// A small terminal that the bytes the output writer sends are replayed on, as far as the
// writer uses a terminal: UTF-8 glyphs (or ASCII where the terminal has no UTF-8), CR, LF and
// BS, the cursor moves (the column and row addresses and the reverse index where the terminal
// has them), SGR, erasing the display, the line or n cells (erased cells take the
// current background where the terminal has bce, else the default one), repeating a glyph, the
// cursor's visibility and shape, and xterm's wait to wrap at the last column. Whatever else it
// is sent is recorded in errors: a raw control byte, a C1 control, malformed UTF-8, an unknown
// sequence, an erase or repeat the terminal lacks, a scroll.
class TerminalModel {
 public:
  struct Cell {
    std::string glyph = " ";
    Pen pen;
  };

  TerminalModel(int rows, int cols, const TermCaps& caps);

  // Replays one write, which must end on a whole sequence and glyph. False when it adds to
  // errors.
  bool Feed(std::string_view bytes);
  // What a resized terminal keeps does not matter: the writer repaints after a resize.
  void Resize(int rows, int cols);

  // What differs between the terminal and `screen` shown centred on it (the errors, glyphs,
  // colours as far as they can be seen, the cursor), one line each; "" when nothing does.
  std::string Differences(const Screen& screen) const;

  const Cell& at(int row, int col) const { return cells_[Index(row, col)]; }
  std::vector<std::string> errors;

 private:
  size_t Index(int row, int col) const;
  size_t Glyph(std::string_view in);
  void Print(std::string glyph);
  void Control(char c);
  void NextRow();
  void ReverseIndex();
  void Sequence(std::string_view params, char final);
  bool Mode(std::string_view params, char final);
  bool Edit(const std::vector<int>& n, std::string_view params, char final, std::string repeat);
  void Sgr(const std::vector<int>& params);
  void Erase(int row, int from, int to);
  void MoveTo(int row, int col);
  std::string CellDifference(const Cell& got, uint8_t ch, uint8_t attr) const;
  std::string CursorDifferences(const Cursor& cursor, int top, int left) const;

  int rows_, cols_;
  TermCaps caps_;
  std::vector<Cell> cells_;
  int row_ = 1, col_ = 1;
  bool wrapPending_ = false;
  Pen pen_;
  std::string last_;  // the glyph just printed, for a repeat; "" after anything else
  bool cursorVisible_ = true;
  int cursorShape_ = -1;
};

}  // namespace tova::test
