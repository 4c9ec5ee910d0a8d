#include "screen/click_targets.h"

#include "screen/key_hints.h"

namespace tova {
namespace {

// A hint counts only where the screen shows it: a screen without key hints has none to click.
std::optional<std::string> HintAt(const Screen& screen, ClickCell c) {
  for (const KeyHint& h : kKeyHints) {
    const ScreenSpan& span = h.span;
    if (span.Holds(c.row, c.col) && screen.Text(span.row, span.first, span.last) == h.text)
      return ExtendedKey(h.scanCode);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> KeyForClick(const Screen& screen, std::span<const ClickTarget> menu,
                                       ClickCell click) {
  for (const ClickTarget& t : menu)
    if (t.span.Holds(click.row, click.col)) return t.key;
  return HintAt(screen, click);
}

}  // namespace tova
