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

}  // namespace tova::test
