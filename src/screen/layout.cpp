/*
 * Draws a screen's layout table through the primitives, back to front: boxes go over the cleared
 * cells and lines over the boxes, so a later entry covers an earlier one.
 */
#include "screen/layout.h"

#include "screen/primitives.h"

namespace tova {

void DrawScreen(Ui& ui, const ScreenLayout& layout) {
  ClearScreen(ui, layout.cleared);
  if (layout.keyHints) ShowKeyHints(ui);
  for (const BoxSpec& box : layout.boxes) DrawBox(ui, box);
  PrintLines(ui, layout.lines);
  if (layout.border >= 0) ui.screen().border = layout.border;
  // Set last, because ClearScreen and ShowKeyHints both change textAttr as well.
  ui.screen().textAttr = static_cast<uint8_t>(layout.echo);
}

void PrintLines(Ui& ui, std::span<const TextLine> lines) {
  for (const TextLine& line : lines) DrawLine(ui, line);
}

void DrawLine(Ui& ui, const TextLine& line) {
  PrintAt(ui, line.text, line.row, line.col, line.attr, line.cursorAfter);
}

void DrawBox(Ui& ui, const BoxSpec& b) {
  DrawBox(ui, b.top, b.left, b.bottom, b.right, b.borderAttr, b.fillAttr);
}

}  // namespace tova
