/*
 * Both helpers serve screen tests: one stops at the first table row that differs from the screen,
 * the other hooks key reads to copy one.
 */
#include "editors/layout_check.h"

#include "support/screen_matchers.h"

namespace tova::test {

::testing::AssertionResult LinesAt(const Screen& screen, std::span<const TextLine> lines) {
  for (const TextLine& line : lines) {
    ::testing::AssertionResult r = TextAt(screen, line.row, line.col, line.text, line.attr);
    if (!r) return r;
  }
  return ::testing::AssertionSuccess();
}

void ShotAt(TestConsole& tc, int read, Screen& shot) {
  int n = 0;
  // Holds references: tc and shot must outlive it.
  tc.keyboard.onRead = [&tc, read, &shot, n](int) mutable {
    if (++n == read) shot = tc.screen();
  };
}

}  // namespace tova::test
