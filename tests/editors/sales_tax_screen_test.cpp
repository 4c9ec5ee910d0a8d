/*
 * Tests the sales tax form: a rate in slot 18, shown in row 8, and twelve category flags in slots
 * 19 to 30, shown in rows 9 to 20. The tests compare the layout, follow the cursor from field to
 * field, check which characters the fields accept and finally read the saved file after a run of
 * the main program.
 */
#include "editors/sales_tax_screen.h"

#include "app/main_menu.h"
#include "support/screen_script.h"
#include "support/screen_test_names.h"

namespace tova {
namespace {

using SalesTax = test::ScreenScript;

TEST_F(SalesTax, LayoutMatchesItsTable) {
  s[20] = "no";
  const Screen sc = Opened(SalesTaxScreen);
  EXPECT_TRUE(CellsAre(sc, 5, 1, 80, ' ', 31));
  EXPECT_TRUE(TextAt(sc, 2, 22, "\xC9", 63));
  EXPECT_TRUE(TextAt(sc, 4, 57, "\xBC", 63));
  EXPECT_TRUE(TextAt(sc, 3, 25, " CONFIGURE SALES TAX SETTINGS ", 15));
  EXPECT_TRUE(TextAt(sc, 7, 12, "\xC9", 63));
  EXPECT_TRUE(TextAt(sc, 21, 67, "\xBC", 63));
  EXPECT_TRUE(TextAt(sc, 8, 18, "Enter Sales Tax Percentage Rate.....: ", 7));
  for (int k = 1; k <= 12; ++k) {
    // "#9" and "10" are both two characters wide, so the prompts have equal length and the fields
    // all start at column 56.
    const std::string number = k < 10 ? "#" + std::to_string(k) : std::to_string(k);
    EXPECT_TRUE(TextAt(sc, k + 8, 18, "Charge Sales Tax On Sale Category " + number + ": ", 7));
    EXPECT_TRUE(TextAt(sc, k + 8, 59, "   ", 7)) << "the prompt's own trailing blanks";
  }
  EXPECT_TRUE(TextAt(sc, 8, 56, ".05---", 14)) << "the rate field open";
  EXPECT_TRUE(TextAt(sc, 9, 56, "YES", 15));
  EXPECT_TRUE(TextAt(sc, 10, 56, "no", 15));
  // "no" fills two of the three columns, leaving one dash.
  EXPECT_TRUE(TextAt(sc, 10, 58, "-", 7));
  EXPECT_TRUE(TextAt(sc, 20, 56, "NO-", -1));
  EXPECT_EQ(sc.cursor, (Cursor{8, 56, true, CursorShape::kLowerHalf}));
}

TEST_F(SalesTax, FlagsAreCutWhenTheScreenOpensTheRateIsNot) {
  // Seven characters from column 56 end in column 62. Opening the screen shows them all, and
  // leaving the rate field cuts them to six, "0.0725".
  s[18] = "0.07255";  // seven characters, which only a hand-edited file holds
  s[19] = "YESS";
  const Screen sc = Opened(SalesTaxScreen);
  // F1 is pressed on the rate, before the flag is ever opened, so this cut must come from opening
  // the screen.
  EXPECT_EQ(s[19], "YES");
  EXPECT_TRUE(TextAt(sc, 8, 62, "5", 15)) << "the whole rate is shown";
  EXPECT_EQ(s[18], "0.0725") << "the rate field holds six";
}

TEST_F(SalesTax, WalkBackAndForth) {
  TrackRows();
  tc.Keys({key::Up, key::Enter, key::Up, key::Down, key::Enter, key::Up});
  // The six keys before end on the first flag in row 9. Esc moves on like Enter, so twelve of them
  // pass rows 9 to 20 and the last one leaves.
  for (int i = 0; i < 12; ++i) tc.keyboard.Add(key::Esc);
  SalesTaxScreen(session);
  const std::vector<int> want = {8, 8, 9, 8, 9, 10, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
  EXPECT_EQ(rows, want);
  EXPECT_EQ(tc.sound.Beeps(), 1) << "Up on the rate beeps";
  Settings defaults;
  LoadDefaults(defaults);
  EXPECT_EQ(s, defaults) << "nothing typed, nothing changed";
}

TEST_F(SalesTax, FlagsTakeLettersOnlyAndTheRateNoBlank) {
  tc.Keys({key::CtrlEnd});
  tc.Type(".0 6");
  tc.Keys({key::Enter, key::CtrlEnd});
  tc.Type("n1 o");
  tc.Keys({key::Enter, key::CtrlEnd, key::F10});
  SalesTaxScreen(session);
  EXPECT_EQ(s[18], ".06");
  EXPECT_EQ(s[19], "no") << "lower case kept";
  EXPECT_EQ(s[20], "") << "a cleared flag is empty";
  EXPECT_EQ(s[21], "YES");
  // One bell for the blank in the rate, two for the digit and the blank in the flag.
  EXPECT_EQ(tc.sound.Count(test::SoundKind::kBell), 3);
}

TEST_F(SalesTax, F10OnTheSixthFlagKeepsTheChangesAndTheProgramGoesOn) {
  // The menu is also up before the form opens, so the shot is tied to the return from it.
  moments.After(ShowsText(3, 25, " CONFIGURE SALES TAX SETTINGS "));
  const Screen& menu = moments.Shot(ShowsText(16, 7, "SALES TAX ---------"));
  tc.Keys({"s", key::Enter, key::CtrlEnd});
  tc.Type("no");
  // The first Enter ends flag 1, the next four pass flags 2 to 5, and F10 is pressed on flag 6.
  // The last F10 belongs to the main menu.
  tc.Keys({key::Enter, key::Enter, key::Enter, key::Enter, key::Enter, key::F10, key::F10});
  RunMainProgram(session);
  EXPECT_TRUE(TextAt(menu, 16, 7, "SALES TAX ---------")) << "back at the menu";
  EXPECT_EQ(CnfLine(20), "no");
  EXPECT_EQ(CnfLine(25), "YES");
  EXPECT_EQ(CnfLine(19), ".05");
}

}  // namespace
}  // namespace tova
