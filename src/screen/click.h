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

// A stretch of one row that a click turns into a key.
struct ClickTarget {
  int row;
  int firstCol;
  int lastCol;
  std::string key;
};

// The cell of a click key; nothing for any other key text.
std::optional<ClickCell> ClickOf(std::string_view key);

}  // namespace tova
