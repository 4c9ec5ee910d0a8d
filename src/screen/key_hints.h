#pragma once

#include <string_view>

#include "screen/click.h"
#include "screen/keys.h"

namespace tova {

// The two key hints of the bottom row: what is drawn, where, and the key that clicking the
// drawn words stands for. The drawing and the click lookup both read this one table.
struct KeyHint {
  std::string_view text;
  ScreenSpan span;
  int scanCode;
};

constexpr int kKeyHintRow = 25;

constexpr KeyHint HintAt(int col, std::string_view text, int scanCode) {
  return {text, {kKeyHintRow, col, col + static_cast<int>(text.size()) - 1}, scanCode};
}

inline constexpr KeyHint kKeyHints[] = {
    HintAt(2, "F1 = Previous Menu", scan::kF1),
    HintAt(62, "F10 = Exit Program", scan::kF10),
};

}  // namespace tova
