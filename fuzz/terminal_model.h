#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/term_style.h"

namespace tova::fuzz {

// A small terminal: what a screen of rows x cols shows after the bytes it was sent, as far as
// the output writer uses a terminal (cursor moves, CR, LF, BS, SGR, erasing the display, the
// line or n cells, repeating a glyph, cursor visibility and shape, UTF-8 text), with the
// pending wrap of xterm at the last column. Erased cells take the current background where
// the terminal has bce, else the default one. Anything else it is sent is a fault: a raw
// control byte, an unknown sequence, a malformed character.
class TerminalModel {
 public:
  struct Cell {
    std::string glyph = " ";
    Pen pen;
  };

  TerminalModel(int rows, int cols, bool backColourErase);
  // False with the reason in error() when the bytes hold something a terminal would misread.
  bool Feed(std::string_view bytes, bool utf8);
  void Resize(int rows, int cols);

  const Cell& at(int row, int col) const { return cells_[Index(row, col)]; }
  int row() const { return row_; }
  int col() const { return col_; }
  bool cursorVisible() const { return visible_; }
  int cursorStyle() const { return style_; }
  const std::string& error() const { return error_; }

 private:
  size_t Index(int row, int col) const;
  bool Fail(std::string why);
  bool Csi(std::string_view params, char final);
  bool Sgr(std::string_view params);
  void Put(std::string glyph);
  void Erase(int row, int first, int last);

  int rows_, cols_;
  bool bce_;
  std::string last_;  // the glyph written last, for a repeat
  std::vector<Cell> cells_;
  int row_ = 1, col_ = 1;
  bool wrapPending_ = false;
  Pen pen_;
  bool visible_ = true;
  int style_ = 0;
  std::string error_;
};

}  // namespace tova::fuzz
