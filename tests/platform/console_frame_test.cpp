/*
 * Compares two Screens through ChangedRects and checks the blocks of cells it returns, given as
 * top, left, bottom, right, counted from 1 with both ends included. The vectors are compared in
 * order, so blocks must come from top to bottom, and from left to right where they start on the
 * same row.
 */
#include "platform/console_frame.h"

#include <gtest/gtest.h>

namespace tova {
namespace {

using Rects = std::vector<CellRect>;

void Mark(Screen& s, int top, int left, int bottom, int right) {
  for (int row = top; row <= bottom; ++row)
    for (int col = left; col <= right; ++col) s.at(row, col).ch = '#';
}

TEST(ConsoleFrame, NothingShownIsTheWholeScreenAndNothingChangedIsNothing) {
  Screen s;
  EXPECT_EQ(ChangedRects(nullptr, s), (Rects{{1, 1, 25, 80}}));
  EXPECT_EQ(CellsIn(ChangedRects(nullptr, s)), 2000);
  EXPECT_TRUE(ChangedRects(&s, s).empty());
}

TEST(ConsoleFrame, OnlyTheChangedCellsAreWrittenInTheBlocksTheyForm) {
  const Screen shown;
  Screen typed = shown;  // one character typed
  typed.at(12, 40).ch = 'x';
  EXPECT_EQ(ChangedRects(&shown, typed), (Rects{{12, 40, 12, 40}}));

  Screen colour = shown;  // a colour alone counts
  colour.at(3, 3).attr = 0x1f;
  EXPECT_EQ(ChangedRects(&shown, colour), (Rects{{3, 3, 3, 3}}));

  Screen box = shown;  // a box drawn: one block
  Mark(box, 5, 10, 12, 30);
  EXPECT_EQ(ChangedRects(&shown, box), (Rects{{5, 10, 12, 30}}));

  Screen bar = shown;  // a highlight moved from one line to another of the same width
  Mark(bar, 6, 20, 6, 50);
  Mark(bar, 9, 20, 9, 50);
  EXPECT_EQ(ChangedRects(&shown, bar), (Rects{{6, 20, 6, 50}, {9, 20, 9, 50}}));
}

TEST(ConsoleFrame, AFewUnchangedCellsBetweenChangesAreBridgedMoreAreNot) {
  const Screen shown;
  Screen near = shown;
  Mark(near, 1, 1, 1, 1);
  // Columns 2 to 5 lie between, so one block of six cells covers both marks.
  Mark(near, 1, 6, 1, 6);  // four unchanged between
  EXPECT_EQ(ChangedRects(&shown, near), (Rects{{1, 1, 1, 6}}));
  Screen far = shown;
  Mark(far, 1, 1, 1, 1);
  // Columns 2 to 6 lie between, one more than is bridged.
  Mark(far, 1, 7, 1, 7);  // five
  EXPECT_EQ(ChangedRects(&shown, far), (Rects{{1, 1, 1, 1}, {1, 7, 1, 7}}));
}

TEST(ConsoleFrame, TwoColumnsOfChangesStayTwoBlocksDownTheRows) {
  const Screen shown;
  Screen two = shown;
  Mark(two, 4, 2, 8, 5);
  // Both blocks have a run on rows 4 to 8; the right one goes on alone to row 10 and must not be
  // split where the left one ends.
  Mark(two, 4, 60, 10, 70);
  EXPECT_EQ(ChangedRects(&shown, two), (Rects{{4, 2, 8, 5}, {4, 60, 10, 70}}));
}

}  // namespace
}  // namespace tova
