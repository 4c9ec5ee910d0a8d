#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tova {

// A click of the mouse's first button travels with the keys as a key text of its own, which no
// reader of keys takes: character 0, character 255, then the cell's row and column (1-based),
// two bytes each. The console turns it into the key it stands for, or drops it.
struct ClickCell {
  int row;
  int col;
  bool operator==(const ClickCell&) const = default;
};

std::string ClickKey(int row, int col);

// The cells a menu line covers: one row, from its first to its last column. Row 0: the entry
// has no line of its own on screen, its letter is only typed. Kept so that pointing at a line
// can stand for typing its letter.
struct ScreenSpan {
  int row = 0;
  int first = 0;
  int last = 0;

  constexpr bool Holds(int r, int c) const {
    return row != 0 && r == row && c >= first && c <= last;
  }
};

// A stretch of one row that a click turns into a key.
struct ClickTarget {
  ScreenSpan span;
  std::string key;
};

// The cell of a click key; nothing for any other key text.
std::optional<ClickCell> ClickOf(std::string_view key);

}  // namespace tova
