#include "screen/click_targets.h"

#include "screen/keys.h"
#include "screen/primitives.h"

namespace tova {
namespace {

// A hint counts only where the screen shows it: a screen without key hints has none to click.
std::optional<std::string> HintAt(const Screen& screen, ClickCell c) {
  struct Hint {
    std::string_view text;
    const int (&cols)[2];
    const std::string& key;
  };
  const Hint hints[] = {{"F1 = Previous Menu", kPreviousMenuHintCols, kKeyF1},
                        {"F10 = Exit Program", kExitProgramHintCols, kKeyF10}};
  for (const Hint& h : hints) {
    const ScreenSpan span{kHintRow, h.cols[0], h.cols[1]};
    if (span.Holds(c.row, c.col) && screen.Text(kHintRow, h.cols[0], h.cols[1]) == h.text)
      return h.key;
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
