#include "screen/layout.h"

#include "screen/primitives.h"

namespace tova {

void PrintLines(Ui& ui, std::span<const TextLine> lines) {
  for (const TextLine& line : lines)
    PrintAt(ui, line.text, line.row, line.col, line.attr, line.cursorAfter);
}

void DrawBox(Ui& ui, const BoxSpec& b) {
  DrawBox(ui, b.top, b.left, b.bottom, b.right, b.borderAttr, b.fillAttr);
}

}  // namespace tova
