/*
 * Drives the category screen with queued keys and checks the cells it draws, the settings table it
 * edits and the lines saved to disk. Keys, table changes and screen shots have to be set up before
 * the screen or the main program is called, since that call consumes the keys and returns only
 * when the walk ends. Name k of the table is edited on row k + 7 and saved on line k + 1 of the
 * file.
 */
#include "editors/categories_screen.h"

#include "app/main_menu.h"
#include "support/screen_script.h"
#include "support/screen_test_names.h"

namespace tova {
namespace {

class Categories : public test::ScreenScript {
 protected:
  // Enter on every field from the one the walk stands on to the last.
  void EnterThrough(int fields) {
    for (int i = 0; i < fields; ++i) tc.keyboard.Add(key::Enter);
  }
};

TEST_F(Categories, LayoutMatchesItsTable) {
  s[3] = "Tools";
  const Screen sc = Opened(CategoriesScreen);
  EXPECT_TRUE(CellsAre(sc, 1, 1, 80, ' ', 31)) << "the screen is cleared blue";
  EXPECT_TRUE(TextAt(sc, 2, 23, "\xC9", 63));
  EXPECT_TRUE(TextAt(sc, 4, 55, "\xBC", 63));
  EXPECT_TRUE(TextAt(sc, 3, 26, "RENAME ALL SALES CATEGORIES", 15));
  EXPECT_TRUE(TextAt(sc, 6, 12, "\xC9", 63));
  EXPECT_TRUE(TextAt(sc, 21, 68, "\xBC", 63));
  EXPECT_TRUE(CellsAre(sc, 20, 14, 66, ' ', 0)) << "the box is filled black";
  for (int k = 1; k <= 12; ++k) {
    // Both forms are two characters wide (#9, 10), so the 38-character label from column 16 ends
    // right before the field at 54.
    const std::string number = k < 10 ? "#" + std::to_string(k) : std::to_string(k);
    EXPECT_TRUE(TextAt(sc, k + 7, 16, "Enter New Name For Sales Category " + number + ": ", 7));
  }
  EXPECT_TRUE(TextAt(sc, 8, 54, "Sale Cat #1", 14)) << "field 1 open, drawn by the editor";
  EXPECT_TRUE(TextAt(sc, 10, 54, "Tools", 15));
  // Tools fills columns 54 to 58; six dashes make up the field's 11.
  EXPECT_TRUE(TextAt(sc, 10, 59, "------", 7)) << "the dashes the name does not cover";
  EXPECT_TRUE(TextAt(sc, 19, 54, "SHIP & HAND", 15));
  EXPECT_TRUE(TextAt(sc, 25, 2, "F1 = Previous Menu"));
  EXPECT_EQ(sc.cursor, (Cursor{8, 54, true, CursorShape::kLowerHalf}));
}

TEST_F(Categories, LongNamesAreCutWhenTheScreenOpens) {
  s[2] = "Hardware and tools";
  const Screen& sc = moments.Shot(ShowsText(3, 26, "RENAME ALL SALES CATEGORIES", 15));
  tc.Keys({key::F10});
  CategoriesScreen(session);
  EXPECT_EQ(s[2], "Hardware an");
  EXPECT_TRUE(TextAt(sc, 9, 54, "Hardware an", 15));
  EXPECT_TRUE(TextAt(sc, 9, 65, "  ", 0)) << "nothing of the tail is shown";
}

TEST_F(Categories, EnterThroughAllFieldsPadsEveryNameTo11) {
  s[1] = "";
  EnterThrough(11);
  // Down on field 12 leaves the screen as Enter would, padding included.
  tc.Keys({key::Down});
  CategoriesScreen(session);
  EXPECT_EQ(s[1], std::string(11, ' '));
  EXPECT_EQ(s[9], "Misc       ");
  EXPECT_EQ(s[11], "LABOR CHRGS");
}

TEST_F(Categories, WalkBackAndForth) {
  TrackRows();
  tc.Keys({key::Up, key::Enter, key::Esc, key::Enter, key::Enter, key::Enter, key::Enter, key::Up,
           key::PgDn});
  // Seven Enters cover fields 6 to 12, rows 13 to 19.
  EnterThrough(7);
  CategoriesScreen(session);
  const std::vector<int> want = {8, 8, 9, 10, 11, 12, 13, 14, 13, 14, 15, 16, 17, 18, 19};
  EXPECT_EQ(rows, want);
  EXPECT_EQ(tc.sound.Beeps(), 1) << "Up on field 1 beeps";
}

TEST_F(Categories, F1MidWayKeepsTheTypingAndDoesNotPad) {
  // Typing replaces characters in place, so without clearing first the name would become PaintCat
  // #1.
  tc.Keys({key::CtrlEnd});
  tc.Type("Paint");
  tc.Keys({key::Enter, key::Enter, key::Enter, key::Enter, key::CtrlEnd});
  tc.Type("Glue");
  tc.Keys({key::F1});
  CategoriesScreen(session);
  EXPECT_EQ(s[1], "Paint");
  EXPECT_EQ(s[5], "Glue") << "the field F1 was pressed in keeps its text";
  EXPECT_EQ(s[6], "Sale Cat #6");
  EXPECT_EQ(s[9], "Misc") << "no padding when left with F1";
}

TEST_F(Categories, NamesReachTheFileAndF10ReturnsToTheMenu) {
  // The menu is also on show before c is pressed; waiting for the category screen first makes the
  // shot prove the return.
  moments.After(ShowsText(3, 26, "RENAME ALL SALES CATEGORIES"));
  const Screen& menu = moments.Shot(ShowsText(10, 7, "CATEGORIES --------"));
  tc.Keys({"c"});
  EnterThrough(8);
  tc.Keys({key::Ins});
  tc.Type("\x82 ");  // e acute and a blank, inserted before the old name
  // The first F10 leaves the categories, the second the menu.
  tc.Keys({key::F10, key::F10});
  RunMainProgram(session);
  EXPECT_TRUE(TextAt(menu, 10, 7, "CATEGORIES --------")) << "F10 went back to the menu";
  EXPECT_EQ(CnfLine(10), "\x82 Misc");
  EXPECT_EQ(CnfLine(2), "Sale Cat #1");
}

TEST_F(Categories, AClearedNameIsEmptyAfterTheReload) {
  tc.Keys({"c", key::CtrlEnd});
  // The twelfth Enter leaves the screen, so a single F10 is enough here. Leaving this way pads the
  // cleared name to 11 blanks, yet it must read back empty.
  EnterThrough(12);
  tc.Keys({key::F10});
  RunMainProgram(session);
  EXPECT_EQ(s[1], "");
  EXPECT_EQ(CnfLine(2), "");
  EXPECT_EQ(CnfLine(13), "SHIP & HAND");
}

}  // namespace
}  // namespace tova
