/*
 * Paints a settings screen from back to front: cleared background, key hints, boxes, then the
 * texts over them.
 */
#include "editors/editor_screen.h"

#include "screen/primitives.h"

namespace tova {

void DrawEditorScreen(Session& s, std::span<const BoxSpec> boxes, std::span<const TextLine> lines) {
  ClearScreen(s, 15, 1);
  ShowKeyHints(s);
  for (const BoxSpec& b : boxes) DrawBox(s, b);
  PrintLines(s, lines);
}

}  // namespace tova
