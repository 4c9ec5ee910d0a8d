#pragma once

#include <span>
#include <string_view>

#include "screen/click.h"
#include "screen/palette.h"
#include "screen/primitives.h"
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

// Where a line of a layout table lands, its centring resolved.
constexpr ScreenSpan SpanOf(const TextLine& line) {
  const int length = static_cast<int>(line.text.size());
  const int col = line.col == 0 ? CentredColumn(length) : line.col;
  return {line.row, col, col + length - 1};
}

// A box of a layout table: its corners and the colours of its frame and of its inside.
struct BoxSpec {
  int top;
  int left;
  int bottom;
  int right;
  int borderAttr;
  int fillAttr;
};

// A whole screen, so that it reads like its table.
struct ScreenLayout {
  std::span<const BoxSpec> boxes = {};
  std::span<const TextLine> lines = {};
  bool keyHints = true;            // rows 24 and 25
  int cleared = palette::kScreen;  // the attribute every cell is cleared to
  // The text colour left for what follows (the echo of a choice, teletype text).
  int echo = palette::kEcho;
  int border = -1;  // -1 leaves the border colour as it is
};

// Clears the screen, draws the key hints, the boxes and the lines
// in table order, then sets the border and the echo colour.
void DrawScreen(Ui& ui, const ScreenLayout& layout);

// Draws a layout table in order, or one line of it.
void PrintLines(Ui& ui, std::span<const TextLine> lines);
void DrawLine(Ui& ui, const TextLine& line);
void DrawBox(Ui& ui, const BoxSpec& box);

}  // namespace tova
