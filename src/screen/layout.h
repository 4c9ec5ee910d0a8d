#pragma once

#include <span>
#include <string_view>

#include "screen/ui.h"

namespace tova {

// One row of a screen's layout table: col 0 centres the text.
struct TextLine {
  int row;
  int col;
  int attr;
  std::string_view text;
  int cursorAfter = 0;
};

// One DrawBox call.
struct BoxSpec {
  int top;
  int left;
  int bottom;
  int right;
  int borderAttr;
  int fillAttr;
};

// Draws a layout table in order, so that a screen reads like its table.
void PrintLines(Ui& ui, std::span<const TextLine> lines);
void DrawBox(Ui& ui, const BoxSpec& box);

}  // namespace tova
