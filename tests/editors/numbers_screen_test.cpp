/*
 * Tests the two-field screen for the starting customer number, slot 13, and the invoice copies,
 * slot 17. Beyond the layout it checks how entries are normalised on storing, which keys move
 * between the fields or leave, and how the hint in row 18 follows the open field. The last test
 * goes through the main program to see the values in the settings file.
 */
#include "editors/numbers_screen.h"

#include "app/main_menu.h"
#include "support/screen_script.h"
#include "support/screen_test_names.h"

namespace tova {
namespace {

const std::string kNumberHint = "(Enter 'ONE' Number LESS Than Your Starting Customer Number)";
const std::string kCopiesHint = "(Enter The Number Of Copies Needed For Printed Invoices)";

class Numbers : public test::ScreenScript {
 protected:
  // The hint shown at every key wait.
  void TrackHints() {
    // Rows and hints both gain one entry at a key wait, so equal indexes in the two lists describe
    // the same moment.
    TrackRows();
    tc.keyboard.OnRead([this] { hints.push_back(screen().Text(18, 2, 77)); });
  }
  // Columns 2 to 77 of the hint row with a hint standing at col.
  static std::string HintRow(const std::string& hint, int col) {
    // Columns 2 to 77 are 76 cells. The 60-character number hint at column 10 gets 8 blanks on
    // either side; the 56-character copies hint at column 12 gets 10.
    const size_t left = static_cast<size_t>(col - 2);
    return std::string(left, ' ') + hint + std::string(76 - left - hint.size(), ' ');
  }
  std::vector<std::string> hints;
};

TEST_F(Numbers, LayoutMatchesItsTable) {
  s[13] = "42";
  const Screen sc = Opened(NumbersScreen);
  EXPECT_TRUE(TextAt(sc, 2, 23, "\xC9", 63));
  EXPECT_TRUE(TextAt(sc, 4, 57, "\xBC", 63));
  EXPECT_TRUE(TextAt(sc, 6, 7, "\xC9", 63));
  EXPECT_TRUE(TextAt(sc, 12, 74, "\xBC", 63));
  EXPECT_TRUE(TextAt(sc, 3, 26, "SET STARTING NUMBERS & COPIES", 15));
  EXPECT_TRUE(TextAt(sc, 8, 15, "Enter 'STARTING' Customer ID Number.....:   ", 14));
  EXPECT_TRUE(TextAt(sc, 10, 15, "Print How Many Copies Of Each Invoice?..:   ", 14));
  EXPECT_TRUE(TextAt(sc, 10, 60, "     ", 14));
  // The number field is six columns wide, so "42" is followed by four dashes.
  EXPECT_TRUE(TextAt(sc, 8, 59, "42----", 15)) << "the number field open";
  EXPECT_TRUE(TextAt(sc, 10, 59, "1", 15));
  EXPECT_TRUE(CellsAre(sc, 18, 2, 9, ' ', 23)) << "the hint row cleared grey on blue";
  EXPECT_TRUE(TextAt(sc, 18, 10, kNumberHint, 31)) << "the first field's hint";
  EXPECT_TRUE(CellsAre(sc, 18, 70, 77, ' ', 23));
  EXPECT_TRUE(CellsAre(sc, 18, 1, 1, ' ', 31));
  EXPECT_TRUE(CellsAre(sc, 18, 78, 80, ' ', 31));
  EXPECT_EQ(sc.cursor, (Cursor{8, 59, true, CursorShape::kLowerHalf}));
}

TEST_F(Numbers, CopiesShowWithoutLeadingBlanks) {
  s[17] = " 3 ";
  const Screen& sc = moments.Shot(ShowsText(3, 26, "SET STARTING NUMBERS & COPIES", 15));
  tc.Keys({key::Enter, key::Enter});
  NumbersScreen(session);
  EXPECT_TRUE(TextAt(sc, 10, 59, "3", 15));
  EXPECT_EQ(s[17], "3");
}

TEST_F(Numbers, StoredValuesAreNormalised) {
  struct Case {
    std::string number, copies, wantNumber, wantCopies;
  };
  // The number is padded with blanks to six characters, and an empty one becomes 0 first. Copies
  // of 0 or nothing become 1.
  const Case cases[] = {
      {"999", "2", "999   ", "2"},
      {"", "0", "0     ", "1"},
      {"123456", "", "123456", "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number + "/" + c.copies);
    // Ctrl-End empties the field, which still holds the value stored by the previous case.
    tc.keyboard.Add(key::CtrlEnd);
    tc.Type(c.number);
    tc.Keys({key::Enter, key::CtrlEnd});
    tc.Type(c.copies);
    tc.Keys({key::Enter});
    NumbersScreen(session);
    EXPECT_EQ(s[13], c.wantNumber);
    EXPECT_EQ(s[17], c.wantCopies);
  }
}

TEST_F(Numbers, TheFieldsTakeDigitsOnly) {
  tc.Keys({key::CtrlEnd});
  tc.Type("1a2 ");
  tc.Keys({key::Enter, key::CtrlEnd});
  tc.Type("x7");
  tc.Keys({key::Enter});
  NumbersScreen(session);
  EXPECT_EQ(s[13], "12    ");
  EXPECT_EQ(s[17], "7");
  // The letter a and the blank ring in the number field, and x rings in the copies field.
  EXPECT_EQ(tc.sound.Count(test::SoundKind::kBell), 3);
}

TEST_F(Numbers, UpStaysOnTheFirstFieldSilentlyAndComesBackFromTheCopies) {
  TrackHints();
  // The first Up is answered by staying in row 8; the second comes from the copies in row 10 and
  // returns to row 8.
  tc.Keys({key::Up, key::Enter, key::Up, key::Enter, key::Enter});
  NumbersScreen(session);
  EXPECT_EQ(rows, (std::vector<int>{8, 8, 10, 8, 10}));
  const std::string number = HintRow(kNumberHint, 10);
  const std::string copies = HintRow(kCopiesHint, 12);
  EXPECT_EQ(hints, (std::vector<std::string>{number, number, copies, number, copies}));
  EXPECT_EQ(tc.sound.Beeps(), 0);
}

TEST_F(Numbers, F1OnTheFirstFieldLeavesWithTheNumberStored) {
  TrackHints();
  tc.Keys({key::CtrlEnd, "7", key::F1});
  NumbersScreen(session);
  EXPECT_EQ(s[13], "7     ");
  // Three keys were queued and three waits were seen; opening the copies field would have needed a
  // fourth.
  EXPECT_EQ(hints.size(), 3u) << "the copies were not visited";
}

TEST_F(Numbers, EveryKeyEndingTheCopiesLeaves) {
  for (const std::string& k : {key::F1, key::F10, key::Esc, key::PgDn}) {
    // Enter passes the number, and Ctrl-End empties the copies, so the stored 1 also shows that
    // these keys normalise the entry as Enter does.
    tc.Keys({key::Enter, key::CtrlEnd, k});
    NumbersScreen(session);
    EXPECT_EQ(tc.keyboard.Remaining(), 0u);
    EXPECT_EQ(s[17], "1");
  }
}

TEST_F(Numbers, TheStartingNumberReachesTheFileAsTyped) {
  // The n opens the screen from the main menu, and the final F10 is read back at that menu.
  tc.Keys({"n", key::CtrlEnd});
  tc.Type("999");
  tc.Keys({key::Enter, key::CtrlEnd, key::Enter, key::F10});
  RunMainProgram(session);
  EXPECT_EQ(CnfLine(14), "999");
  EXPECT_EQ(CnfLine(18), "1");
  EXPECT_EQ(s[13], "999") << "the reload trimmed the padding";
}

}  // namespace
}  // namespace tova
