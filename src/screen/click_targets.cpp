#include "screen/click_targets.h"

#include <algorithm>

#include "screen/keys.h"
#include "screen/primitives.h"

namespace tova {
namespace {

bool Within(const ClickTarget& t, ClickCell c) {
  return c.row == t.row && c.col >= t.firstCol && c.col <= t.lastCol;
}

// A hint counts only where the screen shows it: a screen without key hints has none to click.
std::optional<std::string> HintAt(const Screen& screen, ClickCell c) {
  struct Hint {
    std::string_view text;
    int col;
    const std::string& key;
  };
  const Hint hints[] = {{kPreviousMenuHint, kPreviousMenuHintCol, kKeyF1},
                        {kExitProgramHint, kExitProgramHintCol, kKeyF10}};
  for (const Hint& h : hints) {
    const int last = h.col + static_cast<int>(h.text.size()) - 1;
    if (Within({kHintRow, h.col, last, h.key}, c) && screen.Text(kHintRow, h.col, last) == h.text)
      return h.key;
  }
  return std::nullopt;
}

}  // namespace

std::vector<ClickTarget> LetterLineTargets(std::span<const TextLine> lines) {
  std::vector<ClickTarget> targets;
  for (const TextLine& line : lines) {
    const int length = static_cast<int>(line.text.size());
    const int first = line.col != 0 ? line.col : CentredColumn(length);
    const int last = first + length - 1;
    auto same = std::find_if(targets.begin(), targets.end(),
                             [&](const ClickTarget& t) { return t.row == line.row; });
    if (same == targets.end()) {
      targets.push_back({line.row, first, last, std::string(1, line.text.front())});
    } else if (first < same->firstCol) {
      *same = {line.row, first, std::max(last, same->lastCol), std::string(1, line.text.front())};
    } else {
      same->lastCol = std::max(last, same->lastCol);
    }
  }
  return targets;
}

std::optional<std::string> KeyForClick(const Screen& screen, std::span<const ClickTarget> menu,
                                       ClickCell click) {
  for (const ClickTarget& t : menu)
    if (Within(t, click)) return t.key;
  return HintAt(screen, click);
}

}  // namespace tova
