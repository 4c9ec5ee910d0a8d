/*
 * Checks the drawing and asking routines that the screens are built from, against the cells,
 * cursor and sounds of a test console. Rows and columns count from 1 on a page of 25 by 80. The
 * texts, boxes and hints are compared cell by cell with their attributes; the questions read
 * queued keys, and a box that vanishes after its answer is caught by copying the screen while the
 * key is being read.
 */
#include "screen/primitives.h"

#include <gtest/gtest.h>

#include "support/screen_matchers.h"
#include "support/screen_test_names.h"
#include "testkit/test_console.h"

namespace tova {
namespace {

using test::SoundEvent;
using test::SoundKind;

class Primitives : public ::testing::Test {
 protected:
  test::TestConsole tc;
  Ui ui{tc.console};
  // A reference to the console's own screen, so it shows every later change; tc must stay declared
  // before it.
  Screen& screen = tc.screen();
};

// The column is 40 less half the length, with a half rounded to the even number: length 3 gives
// 1.5, so 2 and column 38, and length 5 gives 2.5, also 2 and column 38. Rounding always up or
// always down would fail one of these.
TEST(Centring, HalvesGoToTheEvenNeighbour) {
  const std::pair<int, int> cases[] = {{1, 40},  {3, 38},  {5, 38},  {7, 36},
                                       {25, 28}, {29, 26}, {30, 25}, {61, 10}};
  for (auto [length, col] : cases) EXPECT_EQ(CentredColumn(length), col) << length;
}

// Column 0 asks for centring, and the column actually used is returned: 7 characters give 36. A
// column that is given, like 70, comes back unchanged.
TEST_F(Primitives, PrintAtCentresAndHandsTheColumnBack) {
  EXPECT_EQ(PrintAt(ui, "abcdefg", 3, 0, 14, 0), 36);
  EXPECT_TRUE(TextAt(screen, 3, 36, "abcdefg", 14));
  EXPECT_EQ(PrintAt(ui, "xy", 4, 70, 7, 0), 70);
}

// The last argument asks for a cursor. It puts a blank just after the text, at 10 + 2 = 12, and
// stands the cursor on it; with 0 the cursor is hidden.
TEST_F(Primitives, PrintAtCursorAfterBlankIsAlwaysAttribute15) {
  screen.cursor.visible = false;
  PrintAt(ui, "Hi", 5, 10, 112, 1);
  EXPECT_TRUE(TextAt(screen, 5, 10, "Hi", 112));
  EXPECT_TRUE(CellsAre(screen, 5, 12, 12, ' ', 15));
  EXPECT_EQ(screen.cursor, (Cursor{5, 12, true, screen.cursor.shape}));
  PrintAt(ui, "No cursor", 6, 10, 7, 0);
  EXPECT_FALSE(screen.cursor.visible);
}

// Without a cursor an empty text must touch no cell. With one, the blank falls on the start column
// itself, as the text has no length to add.
TEST_F(Primitives, PrintAtEmptyTextWithCursorLandsOnTheColumn) {
  Cell before = screen.at(7, 20);
  PrintAt(ui, "", 7, 20, 112, 0);
  EXPECT_EQ(screen.at(7, 20), before);
  PrintAt(ui, "", 7, 20, 112, 1);
  EXPECT_TRUE(CellsAre(screen, 7, 20, 20, ' ', 15));
  EXPECT_EQ(screen.cursor.col, 20);
  EXPECT_TRUE(screen.cursor.visible);
}

// From column 79, A and B take the last two cells and C and D go on in row 2. In row 25 there is
// no next row, so Z is dropped.
TEST_F(Primitives, WriteCellsWrapsIntoTheNextRowAndClipsAtTheEnd) {
  screen.cursor = Cursor{3, 3, true, CursorShape::kBlock};
  WriteCells(screen, "ABCD", 1, 79, 14);
  EXPECT_TRUE(TextAt(screen, 1, 79, "AB", 14));
  EXPECT_TRUE(TextAt(screen, 2, 1, "CD", 14));
  WriteCells(screen, "XYZ", 25, 79, 7);
  EXPECT_TRUE(TextAt(screen, 25, 79, "XY"));
  EXPECT_TRUE(TextAt(screen, 1, 1, " ")) << "nothing wraps round to the top";
  EXPECT_EQ(screen.cursor, (Cursor{3, 3, true, CursorShape::kBlock})) << "cursor untouched";
}

// The right bound is exclusive: 31 to 49 draws columns 31 to 48, two corners and 16 bars. Inside,
// columns 32 and 47 keep the frame's attribute, and only 33 to 46 get the fill's.
TEST_F(Primitives, DrawBoxLeavesAMarginInsideEachSide) {
  DrawBox(ui, 2, 31, 4, 49, 63, 0);
  EXPECT_TRUE(TextAt(screen, 2, 31, "\xC9" + std::string(16, '\xCD') + "\xBB", 63));
  EXPECT_TRUE(TextAt(screen, 3, 31, "\xBA", 63));
  EXPECT_TRUE(CellsAre(screen, 3, 32, 32, ' ', 63));
  EXPECT_TRUE(CellsAre(screen, 3, 33, 46, ' ', 0));
  EXPECT_TRUE(CellsAre(screen, 3, 47, 47, ' ', 63));
  EXPECT_TRUE(TextAt(screen, 3, 48, "\xBA", 63));
  EXPECT_TRUE(TextAt(screen, 4, 31, "\xC8" + std::string(16, '\xCD') + "\xBC", 63));
  EXPECT_TRUE(CellsAre(screen, 3, 49, 49, ' ', 7)) << "column right is outside the box";
  EXPECT_FALSE(screen.cursor.visible);
}

// Two rows leave no room for an inside. With one row both edges fall on the same line, and the
// bottom edge is the one that remains.
TEST_F(Primitives, DrawBoxOfTwoOrOneRows) {
  DrawBox(ui, 5, 1, 6, 6, 79, 112);
  EXPECT_TRUE(TextAt(screen, 5, 1, "\xC9\xCD\xCD\xCD\xBB", 79));
  EXPECT_TRUE(TextAt(screen, 6, 1, "\xC8\xCD\xCD\xCD\xBC", 79));
  DrawBox(ui, 8, 1, 8, 6, 79, 112);
  EXPECT_TRUE(TextAt(screen, 8, 1, "\xC8\xCD\xCD\xCD\xBC", 79));
}

TEST_F(Primitives, KeyHintsFillBothRowsAndSetTheTextColour) {
  screen.cursor = Cursor{10, 10, true, CursorShape::kLowerHalf};
  ShowKeyHints(ui);
  EXPECT_TRUE(CellsAre(screen, 24, 1, 80, '_', 23));
  // 19 characters, 42 blanks and 19 characters fill the row exactly. The last cell of the page is
  // written too, and that must not scroll it.
  const std::string hints = " F1 = Previous Menu" + std::string(42, ' ') + "F10 = Exit Program ";
  ASSERT_EQ(hints.size(), 80u);
  EXPECT_TRUE(TextAt(screen, 25, 1, hints, 7));
  EXPECT_EQ(screen.textAttr, 15);
  EXPECT_EQ(screen.cursor, (Cursor{10, 10, true, CursorShape::kLowerHalf}));
}

TEST_F(Primitives, BeepIsOneTickAt100Hz) {
  Beep(ui);
  EXPECT_EQ(tc.sound.events, (std::vector<SoundEvent>{{SoundKind::kTone, 100, 1}}));
}

// Enter, Up and D are outside the set and beep once each, giving 3. The small b is accepted and
// comes back as a capital, and its echo moves the cursor from 59 to 60.
TEST_F(Primitives, GetChoiceRefusesWithBeepsUntilAnAllowedKey) {
  tc.Keys({key::Enter, key::Up, "D", "b"});
  screen.cursor = Cursor{19, 59, true, CursorShape::kLowerHalf};
  screen.textAttr = Attr(14, 0);
  const Choice choice = GetChoice(ui, "ABC");
  EXPECT_EQ(choice.key, "B");
  EXPECT_EQ(choice.ending, Ending::kAccepted);
  EXPECT_EQ(tc.sound.Beeps(), 3);
  EXPECT_TRUE(TextAt(screen, 19, 59, "B", 14)) << "echoed in the text colour";
  EXPECT_EQ(screen.cursor.col, 60);
}

TEST_F(Primitives, GetChoiceEnterCountsAsYesOnlyForTheYesNoEnterSet) {
  // The third key is left over on purpose: the first two calls take Enter and n, and the plain YN
  // call then meets this Enter, beeps, and goes on to y.
  tc.Keys({key::Enter, "n", key::Enter});
  screen.cursor = Cursor{1, 1, true, CursorShape::kLowerHalf};
  EXPECT_EQ(GetChoice(ui, "YN\r").key, "Y");
  EXPECT_TRUE(TextAt(screen, 1, 1, "Y"));
  EXPECT_EQ(GetChoice(ui, "YN\r").key, "N");
  tc.Keys({"y"});
  GetChoice(ui, "YN");
  EXPECT_EQ(tc.sound.Beeps(), 1) << "Enter is refused by a plain YN";
}

TEST_F(Primitives, GetChoiceEscF1F10EndTheWaitWithoutEcho) {
  const std::pair<std::string, Ending> cases[] = {
      {key::Esc, Ending::kEsc}, {key::F1, Ending::kF1}, {key::F10, Ending::kF10}};
  for (const auto& [k, ending] : cases) {
    tc.Keys({k});
    screen.cursor = Cursor{1, 1, true, CursorShape::kLowerHalf};
    const Choice choice = GetChoice(ui, "ABC");
    EXPECT_EQ(choice.ending, ending);
    EXPECT_EQ(choice.key, k);
    EXPECT_EQ(screen.cursor.col, 1);
    EXPECT_TRUE(TextAt(screen, 1, 1, " "));
  }
  EXPECT_EQ(tc.sound.events.size(), 0u);
}

// The text has 25 characters, so it is centred at column 28 and the cursor lands at 28 + 25 = 53.
TEST_F(Primitives, ShowMessageDrawsTheRedBoxAndPlacesTheCursor) {
  ShowMessage(ui, " CONTINUE OR QUIT (C/Q): ");
  EXPECT_TRUE(TextAt(screen, 19, 17, "\xC9", 79));
  EXPECT_TRUE(TextAt(screen, 19, 67, "\xBB", 79));
  EXPECT_TRUE(CellsAre(screen, 20, 18, 18, ' ', 79));
  EXPECT_TRUE(CellsAre(screen, 20, 19, 27, ' ', 112));
  EXPECT_TRUE(TextAt(screen, 20, 28, " CONTINUE OR QUIT (C/Q): ", 15));
  EXPECT_EQ(screen.cursor, (Cursor{20, 53, true, screen.cursor.shape}));
}

TEST_F(Primitives, ConfirmBoxPadsFramesAndRestoresEveryCell) {
  // Neighbouring cells get different characters and attributes, so a restore that is shifted or
  // loses the attributes cannot pass by chance.
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c)
      screen.at(r, c) = Cell{static_cast<uint8_t>('a' + (r + c) % 26), static_cast<uint8_t>(r + c)};
  const Screen before = screen;
  const std::string message(49, 'M');
  Screen shown;
  // The box is gone when ConfirmBox returns, so the screen is copied at the moment it waits for
  // the key. The padded message is 51 wide from column 17, which puts the cursor at 68.
  tc.keyboard.OnRead([&] { shown = screen; });
  tc.Keys({"y"});
  const Choice answer = ConfirmBox(ui, message, 10, 17);

  EXPECT_TRUE(TextAt(shown, 10, 17, " " + message + " ", 15)) << "padded, from column 17";
  EXPECT_TRUE(TextAt(shown, 9, 15, "\xC9", 79));
  EXPECT_TRUE(TextAt(shown, 11, 70, "\xBC", 79));
  EXPECT_EQ(shown.cursor.col, 68);
  EXPECT_TRUE(shown.cursor.visible);
  EXPECT_EQ(answer.key, "Y");
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= 80; ++c) ASSERT_EQ(screen.at(r, c), before.at(r, c)) << r << "," << c;
}

// Padding makes 38 characters 40, which centres at column 20; the bare length would give 21. The
// cursor follows at 20 + 40 = 60.
TEST_F(Primitives, ConfirmBoxCentresOnThePaddedLength) {
  Screen shown;
  tc.keyboard.OnRead([&] { shown = screen; });
  tc.Keys({key::F10});
  const Choice answer = ConfirmBox(ui, std::string(38, 'x'), 15, 0);
  EXPECT_TRUE(TextAt(shown, 15, 20, " " + std::string(38, 'x') + " ", 15)) << "column 20";
  EXPECT_TRUE(TextAt(shown, 14, 18, "\xC9", 79));
  EXPECT_EQ(answer.ending, Ending::kF10);
  EXPECT_EQ(screen.cursor.col, 60) << "no echo: the cursor stays where the box put it";
}

TEST(ScreenTeletype, ScrollsThePageWhenItPassesTheLastRow) {
  Screen screen;
  screen.textAttr = Attr(15, 0);
  screen.Clear();
  screen.at(1, 1).ch = 'T';
  screen.at(2, 1).ch = 'S';
  screen.cursor = Cursor{25, 1, true, CursorShape::kLowerHalf};
  // The text goes on row 25 and its line end scrolls the page: S moves up from row 2 to row 1, and
  // "last" to row 24.
  screen.PrintLine("last");
  EXPECT_EQ(screen.at(1, 1).ch, 'S');
  EXPECT_EQ(screen.Text(24, 1, 4), "last");
  EXPECT_EQ(screen.cursor.row, 25);
  EXPECT_EQ(screen.cursor.col, 1);
  // A tab goes to the next stop of eight columns, so b lands in column 9 with blanks between.
  screen.Teletype("a\tb");
  EXPECT_EQ(screen.Text(25, 1, 10), "a       b ");
}

}  // namespace
}  // namespace tova
