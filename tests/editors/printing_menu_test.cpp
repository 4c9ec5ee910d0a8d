/*
 * Checks the menu that leads to the printing set-up screens, both by itself and from the main
 * program. PrintingChoices supplies a letter, a screen line and an action for each entry;
 * RunPrintingMenu reads keys, runs the matching action, returns to the menu afterwards and ends on
 * F1 or F10. Some tests replace the actions with probes to look at the dispatch alone, others let
 * the real screens run. The wide-print question, which appears in a box on top of the menu, is
 * also tested here.
 */
#include "editors/printing_menu.h"

#include <gtest/gtest.h>

#include "app/main_menu.h"
#include "editors/layout_check.h"
#include "support/menu_probe.h"
#include "support/screen_script.h"
#include "support/screen_test_names.h"
#include "testkit/disk.h"

namespace tova {
namespace {

class PrintingMenuTest : public test::ScreenScript {};

const std::string kMenuTitle = "SET UP FOR VARIOUS KINDS OF PRINTING";

// The selection prompt has 37 characters from column 22, so the single blank at column 59 is the
// answer cell.
constexpr TextLine kMenuLayout[] = {
    {8, 22, 15, "SET UP FOR VARIOUS KINDS OF PRINTING"},
    {10, 9, 14, "HEADER ----- Your Address Data For The TOP Of Assorted Forms  "},
    {11, 9, 14, "FOOTER ----- Your Closing Remarks For BOTTOM Of INVOICES      "},
    {13, 9, 14, "PAPER ------ Use Plain 'Blank' Paper Or Pre-Printed Stationery"},
    {14, 9, 14, "ENVELOPE --- Use Window Envelopes For Invoices & Statements   "},
    {16, 9, 14, "GRAPHICS  -- Print Headings With Graphic Or Text Characters   "},
    {17, 9, 14, "WIDE PRINT - Use Large, Double-Wide Print In Page Headings    "},
    {19, 22, 15, " Enter 1st Letter Of Your Selection: "},
    {19, 59, 15, " "},
};

TEST_F(PrintingMenuTest, LayoutMatchesItsTable) {
  const Screen sc = Opened(PrintingMenu);
  EXPECT_TRUE(LinesAt(sc, kMenuLayout));
  EXPECT_TRUE(CellsAre(sc, 1, 1, 80, ' ', 31)) << "the whole screen cleared to blue";
  EXPECT_TRUE(TextAt(sc, 6, 3, "\xC9", 63));
  EXPECT_TRUE(TextAt(sc, 21, 75, "\xBC", 63));
  EXPECT_TRUE(CellsAre(sc, 12, 5, 73, ' ', 0));
  EXPECT_TRUE(CellsAre(sc, 24, 1, 80, '_', 23));
  EXPECT_EQ(sc.cursor, (Cursor{19, 59, true, sc.cursor.shape}));
  EXPECT_EQ(sc.textAttr, 14) << "the chosen letter is echoed in yellow";
  EXPECT_EQ(sc.border, 9);
}

TEST_F(PrintingMenuTest, F1AndF10ReturnWithTheKeyEscAndOtherKeysStay) {
  int draws = 0;
  // Counts the key waits at which the menu title is up. Four keys must give four, which shows that
  // neither the refused keys nor Esc left the menu.
  tc.keyboard.OnRead(
      [&] { draws += screen().Text(8, 22, 57) == "SET UP FOR VARIOUS KINDS OF PRINTING"; });
  for (const std::string& leave : {key::F1, key::F10}) {
    draws = 0;
    tc.sound.events.clear();
    tc.Keys({"x", key::Enter, key::Esc, leave});
    // The return value tells the caller which of the two keys ended the menu, so it is compared as
    // well as the screen.
    EXPECT_EQ(RunPrintingMenu(session, PrintingChoices()),
              leave == key::F1 ? Ending::kF1 : Ending::kF10);
    // Esc is the third key that doesn't leave, but it stays silent and adds no beep.
    EXPECT_EQ(tc.sound.Beeps(), 2) << "x and Enter are refused";
    EXPECT_EQ(tc.keyboard.Remaining(), 0u);
    EXPECT_EQ(draws, 4);
  }
}

TEST_F(PrintingMenuTest, EveryLetterStandsAtTheStartOfItsLine) {
  const Screen sc = Opened(PrintingMenu);
  for (const PrintingChoice& e : PrintingChoices()) {
    EXPECT_TRUE(TextAt(sc, e.line.row, e.line.first, std::string(1, e.letter), 14)) << e.letter;
    // With the first column at 9 the span ends at column 70, the full width of a menu text.
    EXPECT_EQ(e.line.last - e.line.first + 1, 62) << e.letter;
  }
}

TEST_F(PrintingMenuTest, EachLetterRunsOneScreenWhateverItLeavesBehind) {
  const std::string letters = test::LettersOf(PrintingChoices());
  // This is the order of the table, which differs from the order of the lines on the screen.
  EXPECT_EQ(letters, "FGHPEW");
  // Copies the table with the action of each entry replaced by a probe for its letter, so no real
  // screen takes part.
  const auto menu = test::Probed(
      PrintingChoices(), [](auto& action, char letter) { action = test::ProbeFor(letter); });
  for (char chosen : letters)
    for (char leftover : letters) {
      // The second member is a letter the action leaves behind. All 36 pairs are run, and ran must
      // hold the chosen letter alone: a menu that took the leftover for a new choice would run a
      // second action.
      test::probe = {"", leftover};
      tc.Keys({std::string(1, chosen), key::F1});
      RunPrintingMenu(session, menu);
      EXPECT_EQ(test::probe.ran, std::string(1, chosen)) << "left behind: " << leftover;
      EXPECT_EQ(tc.keyboard.Remaining(), 0u);
    }
}

// A character set chosen on the selection page leads back to this menu, and to nothing that
// shares the set's letter: E is also the envelope screen's letter here.
TEST_F(PrintingMenuTest, ACharacterSetChoiceReturnsToTheMenuAndTouchesNoOtherSetting) {
  for (const std::string& set : {std::string("E"), std::string("e"), std::string("F")}) {
    // The values go into the settings file before the start, and the result is read from that
    // file, because this test runs the whole program and not a single screen.
    Settings mine = s;
    mine[slot::kEnvelopeTab] = "30";
    mine[slot::kUseLetterhead] = "NO";
    ASSERT_TRUE(SaveSettings(test::Disk(), mine, dir.path()).ok());
    // The menu is already on the screen before the selection page, so the shot has to wait for
    // that page to have been shown.
    moments.After(ShowsText(6, 22, "Make Your Selection (A/B/C/D/E/F): "));
    const Screen& after = moments.Shot(ShowsText(8, 22, kMenuTitle));
    tc.sound.events.clear();
    // b would answer the envelope screen's question, 30 becoming 1; here it is refused.
    tc.Keys({"p", "g", "c", set, "b", key::F1, key::F10});
    // Here p opens the printing menu, g the character sets and c the selection page. After the
    // choice, b is refused by the menu, F1 goes to the main menu and F10 ends the program.
    RunMainProgram(session);
    EXPECT_TRUE(TextAt(after, 8, 22, "SET UP FOR VARIOUS KINDS OF PRINTING")) << set;
    EXPECT_EQ(tc.sound.Beeps(), 1) << set << ": b is no letter of the printing menu";
    EXPECT_EQ(CnfLine(1 + slot::kEnvelopeTab), "30") << set;
    EXPECT_EQ(CnfLine(1 + slot::kUseLetterhead), "NO") << set;
    EXPECT_EQ(tc.keyboard.Remaining(), 0u);
  }
}

TEST_F(PrintingMenuTest, WidePrintAsksInABoxOverTheMenu) {
  const Screen& during = moments.Shot(ShowsText(19, 16, "Use 'DOUBLE-WIDE' Print"));
  tc.Keys({"w", "n", key::F1});
  PrintingMenu(session);
  EXPECT_EQ(s[slot::kWidePrint], "NO");
  EXPECT_EQ(tc.sound.Beeps(), 1) << "the question is announced by the short tone";
  // The 52 characters run from column 14 to 65, and the answer is read at column 66.
  EXPECT_TRUE(TextAt(during, 19, 14, "  Use 'DOUBLE-WIDE' Print In Page Headings? (Y/N):  ", 15));
  EXPECT_TRUE(TextAt(during, 18, 12, "\xC9", 79));
  EXPECT_TRUE(TextAt(during, 20, 68, "\xBC", 79));
  EXPECT_EQ(during.cursor, (Cursor{19, 66, true, during.cursor.shape}));
  // The box covers rows 18 to 20, so row 17 just above it must still carry its menu text.
  EXPECT_TRUE(TextAt(during, 17, 9, "WIDE PRINT - ", 14)) << "the menu stays around the box";
}

TEST_F(PrintingMenuTest, WidePrintAnswers) {
  struct Case {
    std::string before, answer, after;
  } cases[] = {
      {"NO", "y", "YES"},     {"NO", key::Enter, "YES"}, {"YES", "N", "NO"},
      {"NO", key::Esc, "NO"}, {"NO", key::F1, "NO"},     {"YES", key::F10, "YES"},
  };
  for (const Case& c : cases) {
    s[slot::kWidePrint] = c.before;
    tc.Keys({c.answer});
    WidePrintQuestion(session);
    // Prints the last byte of the key as a number, which stays readable for keys that have no
    // printable character.
    EXPECT_EQ(s[slot::kWidePrint], c.after) << "answer " << int(c.answer.back());
  }
}

TEST_F(PrintingMenuTest, LetterGInLowerCaseOpensTheCharacterSets) {
  const Screen& warning = moments.Shot(ShowsText(3, 14, "SET UP 'TOVA.EXE'"));
  const Screen& back = moments.Shot(ShowsText(8, 22, kMenuTitle));
  // The q leaves the warning page, and F10 then has to be read by the printing menu for the run to
  // end.
  tc.Keys({"g", "q", key::F10});
  PrintingMenu(session);
  EXPECT_TRUE(TextAt(warning, 3, 14, "SET UP 'TOVA.EXE' TO USE GRAPHIC OR TEXT CHARACTERS"));
  EXPECT_TRUE(TextAt(back, 8, 22, "SET UP FOR VARIOUS KINDS OF PRINTING"))
      << "F10 read at the menu";
}

TEST_F(PrintingMenuTest, MainMenuPOpensItAndF10ThereOnlyLeadsBack) {
  const Screen& sub = moments.Shot(ShowsText(8, 22, kMenuTitle));
  // The first F10 closes the printing menu and the second closes the main menu.
  tc.Keys({"p", key::F10, key::F10});
  RunMainProgram(session);
  EXPECT_TRUE(TextAt(sub, 8, 22, "SET UP FOR VARIOUS KINDS OF PRINTING"));
  EXPECT_EQ(tc.keyboard.Remaining(), 0u) << "the second F10 is read by the main menu";
}

}  // namespace
}  // namespace tova
