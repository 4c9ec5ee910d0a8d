#include "platform/order_search.h"

#include <gtest/gtest.h>

#include <string_view>

namespace tova {
namespace {

// Strokes of a screen whose only cells to write are the runs given (row, column, text, attr).
struct Runs {
  struct Run {
    int row, col;
    std::string_view text;
    uint8_t attr;
  };
  explicit Runs(std::initializer_list<Run> runs) : looks(caps) {
    cells.fill(Cell{' ', 0x17});
    for (const Run& r : runs)
      for (size_t i = 0; i < r.text.size(); ++i) {
        const size_t at = CellIndex(r.row, r.col + static_cast<int>(i));
        cells[at] = {static_cast<uint8_t>(r.text[i]), r.attr};
        need[at] = true;
      }
    strokes = StrokesOf(cells, need, looks, true, kinds);
  }
  TermCaps caps;
  CellLooks looks;
  ScreenCells cells{};
  CellMask need{};
  std::vector<Stroke> strokes;
  int kinds = 0;
};

TEST(OrderSearch, AStrokeOfAnotherColourJumpedOverGoesBetweenItsNeighbours) {
  // Grey, bright, grey on a row; written a colour at a time: both greys, then the bright word.
  const Runs runs({{5, 1, "aaaaa", 0x07}, {5, 6, "bbbbb", 0x0F}, {5, 11, "ccccc", 0x07}});
  ASSERT_EQ(runs.strokes.size(), 3u);
  const std::vector<int> order = ShorterOrder(runs.strokes, {0, 2, 1}, {}, true);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
}

TEST(OrderSearch, AStrokeGoesJustAfterTheOneStraightAboveIt) {
  // A column of runs written top, foot, then middle: the middle goes after the top.
  const Runs column({{3, 10, "xyz", 0x1F}, {4, 10, "xyz", 0x1F}, {5, 10, "xyz", 0x1F}});
  ASSERT_EQ(column.strokes.size(), 3u);
  EXPECT_EQ(ShorterOrder(column.strokes, {0, 2, 1}, {}, true), (std::vector<int>{0, 1, 2}));
}

TEST(OrderSearch, AnOrderWithNothingToGainIsLeftAsItIs) {
  // A box side written down a line feed apart, and the words of a row in reading order.
  const Runs side({{3, 10, "|", 0x1F}, {4, 10, "|", 0x1F}, {5, 10, "|", 0x1F}});
  EXPECT_TRUE(ShorterOrder(side.strokes, {0, 1, 2}, {}, true).empty());
  const Runs row({{5, 1, "aa", 0x07}, {5, 3, "bb", 0x0F}, {5, 5, "cc", 0x07}});
  EXPECT_TRUE(ShorterOrder(row.strokes, {0, 1, 2}, {}, true).empty());
}

}  // namespace
}  // namespace tova
