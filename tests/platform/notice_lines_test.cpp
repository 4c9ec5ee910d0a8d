/*
 * Checks how the notice for a terminal that is too small is broken into lines, then draws the
 * frame into a terminal model and looks for the same lines there.
 */
#include "platform/notice_lines.h"

#include <gtest/gtest.h>

#include "platform/term_writer.h"
#include "testkit/terminal_model.h"

namespace tova {
namespace {

TEST(NoticeLines, TheWholeNoticeShowsFromTwentyColumnsUpWithTheSizeOnOneLine) {
  struct Case {
    int cols, rows;
    std::vector<std::string> lines;
  };
  // The whole notice has 54 characters. At 48 columns "(it" would still fit on the first line, but
  // the size in parentheses stays together and moves down whole.
  const Case cases[] = {
      {80, 20, {"Please enlarge the terminal to 80 x 25 (it is 80 x 20)"}},
      {48, 25, {"Please enlarge the terminal to 80 x 25", "(it is 48 x 25)"}},
      {20, 10, {"Please enlarge the", "terminal to 80 x 25", "(it is 20 x 10)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cols);
    EXPECT_EQ(NoticeLines(TooSmallNotice(c.rows, c.cols), c.cols), c.lines);
    // On the terminal: each line centred, one under the other around the middle row.
    TermCaps caps;
    test::TerminalModel model(c.rows, c.cols, caps);
    EXPECT_TRUE(model.Feed(RenderFrame(TerminalState{}, Screen{}, c.rows, c.cols, caps).bytes));
    // Rows count from 1: two lines on 25 rows start at 23 / 2 + 1 = 12.
    const int first = (c.rows - static_cast<int>(c.lines.size())) / 2 + 1;
    for (size_t i = 0; i < c.lines.size(); ++i) {
      std::string shown;
      for (int col = 1; col <= c.cols; ++col)
        shown += model.at(first + static_cast<int>(i), col).glyph;
      // An odd blank column goes to the right: 15 characters in 48 columns start after 16 blanks,
      // with 17 behind them.
      const size_t at = (static_cast<size_t>(c.cols) - c.lines[i].size()) / 2;
      EXPECT_EQ(shown.substr(at, c.lines[i].size()), c.lines[i]);
    }
  }
  // A word wider than the terminal is cut at its width, and the rest is dropped.
  EXPECT_EQ(NoticeLines("a longword", 4), (std::vector<std::string>{"a", "long"}));
}

}  // namespace
}  // namespace tova
