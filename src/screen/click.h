#pragma once

#include <string>

namespace tova {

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

}  // namespace tova
