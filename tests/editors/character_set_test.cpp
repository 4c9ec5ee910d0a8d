/*
 * Scripts key strokes into the character-set screen and compares the painted pages and the three
 * stored setting bytes with expected values. The usual order is to register shots or read
 * callbacks, queue keys, run CharacterSetScreen until it returns, then inspect what was captured.
 * The screen has two pages: a warning page that C leads on from, and a selection page where a
 * letter from A to F picks a set. Settings live in the fixture's session, so a value stored by one
 * run is still there for the next run within the same test.
 */
#include "editors/character_set.h"

#include <gtest/gtest.h>

#include <string>

#include "editors/layout_check.h"
#include "support/screen_script.h"
#include "support/screen_test_names.h"

namespace tova {
namespace {

class CharacterSetTest : public test::ScreenScript {
 protected:
  // Joins line character, left filler and right filler in that order, so "=\\/" means a rule of
  // '=', then '\' on the left and '/' on the right.
  std::string Stored() const {
    return s[slot::kLineChar] + s[slot::kLeftFillerChar] + s[slot::kRightFillerChar];
  }
  // The heading has 43 characters, so starting at column 18 it ends at column 60, the last column
  // read here.
  bool OnSelectionPage() {
    return screen().Text(3, 18, 60) == "PRINT USING GRAPHIC CHARACTERS - A, B, or C";
  }
};

// The fields are row, column, attribute and text; padding blanks inside the strings belong to the
// expected cells.
constexpr TextLine kWarningLayout[] = {
    {3, 14, 15, "SET UP 'TOVA.EXE' TO USE GRAPHIC OR TEXT CHARACTERS"},
    {5, 8, 14, " This routine configures 'TOVA.EXE' for printouts with Extended "},
    {6, 8, 14, " Graphic characters or with Non-Graphic (Text) characters.      "},
    {8, 8, 14, " WARNING: Some Printers/Computers are NOT capable of printing   "},
    {9, 8, 14, " Graphic Characters. If you choose one of the Graphic Character "},
    {10, 8, 14, " selections, and afterwards 'TOVA' won't run or print properly, "},
    {11, 8, 14, " then come back to here and choose a 'TEXT' selection.          "},
    {13, 8, 14, " TOVA's  default setting is to  print using 'TEXT' Characters.  "},
    {14, 8, 14, " To reset 'TOVA' to ALL original defaults, simply erase the file"},
    {15, 8, 14, " called 'TOVA.CNF' which this program either creates or modifys."},
    {20, 28, 15, " CONTINUE OR QUIT (C/Q): "},
};

TEST_F(CharacterSetTest, WarningPageMatchesItsTable) {
  const Screen sc = Opened(CharacterSetScreen);
  EXPECT_TRUE(LinesAt(sc, kWarningLayout));
  EXPECT_TRUE(CellsAre(sc, 1, 1, 80, ' ', 31));
  EXPECT_TRUE(TextAt(sc, 2, 3, "\xC9", 63));
  EXPECT_TRUE(TextAt(sc, 17, 77, "\xBC", 63));
  EXPECT_TRUE(TextAt(sc, 19, 17, "\xC9", 79)) << "the question's box";
  // The question starts at column 28 and has 25 characters, which puts the answer cell at 53. The
  // shape is taken from the shot itself, so it can't make this comparison fail.
  EXPECT_EQ(sc.cursor, (Cursor{20, 53, true, sc.cursor.shape}));
  EXPECT_EQ(sc.textAttr, 14);
  EXPECT_EQ(sc.border, 9);
}

// Rows 12 to 22 of the panel: labels, 28-character examples, the gap, the text examples.
std::string Row(std::string_view label, std::string left, std::string_view label2,
                std::string right) {
  // With 4-character labels and 28-character samples a row is 4 + 28 + 10 + 4 + 28 = 74
  // characters. Placed at column 3 it ends at 76, and the right-hand label starts at 45.
  return std::string(label) + left + std::string(10, ' ') + std::string(label2) + right;
}
std::string Times(int n, char c) {
  return std::string(static_cast<size_t>(n), c);
}

TEST_F(CharacterSetTest, SelectionPageMatchesItsTable) {
  // The reference is taken before the run and holds the picture afterwards, so it must be read
  // after CharacterSetScreen returns.
  const Screen& sc = moments.Shot(ShowsText(3, 18, "PRINT USING GRAPHIC CHARACTERS - A, B, or C"));
  tc.Keys({"c", key::Esc});
  CharacterSetScreen(session);
  constexpr TextLine heads[] = {
      {3, 18, 14, "PRINT USING GRAPHIC CHARACTERS - A, B, or C"},
      {4, 18, 14, "PRINT USING 'TEXT'  CHARACTERS - D, E, or F"},
      {6, 22, 15, "Make Your Selection (A/B/C/D/E/F): "},
      {10, 12, 112, "    GRAPHICS                                NORMAL TEXT"},
  };
  EXPECT_TRUE(LinesAt(sc, heads));
  EXPECT_EQ(sc.cursor, (Cursor{6, 57, true, sc.cursor.shape}));
  EXPECT_TRUE(TextAt(sc, 2, 10, "\xC9", 63));
  EXPECT_TRUE(TextAt(sc, 7, 69, "\xBC", 63));
  EXPECT_TRUE(TextAt(sc, 9, 1, "\xC9", 112));
  EXPECT_TRUE(TextAt(sc, 23, 79, "\xBC", 112));
  EXPECT_TRUE(CellsAre(sc, 11, 3, 77, ' ', 112));
  const std::string blank(4, ' ');
  const std::string graphicRule = Times(28, '\xC4');
  // Rule rows carry four blanks where the sample rows carry a label. In D and E the left filler
  // takes the first 14 characters and the right filler the other 14.
  const struct {
    int row;
    std::string text;
  } examples[] = {
      {12, Row(blank, graphicRule, blank, Times(28, '='))},
      {13, Row("A - ", Times(28, '\xB1'), "D - ", Times(14, '\\') + Times(14, '/'))},
      {14, Row(blank, graphicRule, blank, Times(28, '='))},
      {16, Row(blank, graphicRule, blank, Times(28, '-'))},
      {17, Row("B - ", Times(28, '\xDB'), "E - ", Times(14, '<') + Times(14, '>'))},
      {18, Row(blank, graphicRule, blank, Times(28, '-'))},
      {20, Row(blank, graphicRule, blank, Times(28, '-'))},
      {21, Row("C - ", Times(28, '\xF0'), "F - ", Times(28, '|'))},
      {22, Row(blank, graphicRule, blank, Times(28, '-'))},
  };
  for (const auto& e : examples) EXPECT_TRUE(TextAt(sc, e.row, 3, e.text, 112));
  EXPECT_TRUE(CellsAre(sc, 15, 3, 77, ' ', 112));
  EXPECT_EQ(sc.textAttr, 15) << "the answer is echoed in bright white";
}

TEST_F(CharacterSetTest, EachSelectionStoresItsThreeBytes) {
  // Upper and lower case are mixed on purpose of coverage: both must select the same way.
  const struct {
    std::string letter, bytes;
  } cases[] = {
      {"a", "\xC4\xB1\xB1"}, {"B", "\xC4\xDB\xDB"}, {"c", "\xC4\xF0\xF0"},
      {"D", "=\\/"},         {"e", "-<>"},          {"F", "-||"},
  };
  for (const auto& c : cases) {
    tc.Keys({"C", c.letter});
    CharacterSetScreen(session);
    EXPECT_EQ(Stored(), c.bytes) << "selection " << c.letter;
    // The joined string can't show where one slot ends, so this pins the rule character to a
    // single byte.
    EXPECT_EQ(s[slot::kLineChar].size(), 1u);
  }
  // Depends on F being the last case, because the settings still hold what the final run stored.
  EXPECT_EQ(Stored(), std::string(DefaultText(14)) + std::string(DefaultText(15)) +
                          std::string(DefaultText(16)))
      << "F is the default set";
}

TEST_F(CharacterSetTest, LeavingEitherPageChangesNothing) {
  // An empty selectionKey means the warning page itself ends the run. Esc there goes on to the
  // selection page just as C does, while on the selection page it leaves.
  const struct {
    std::string warningKey, selectionKey;
    bool showsSelection;
  } cases[] = {
      {"q", "", false},      {key::F1, "", false},      {key::F10, "", false},
      {"c", key::Esc, true}, {key::Esc, key::F1, true}, {"C", key::F10, true},
  };
  // Set A is stored beforehand because it differs from the default set F; a page that wrote the
  // defaults on leaving would be noticed.
  s[slot::kLineChar] = "\xC4";
  s[slot::kLeftFillerChar] = "\xB1";
  s[slot::kRightFillerChar] = "\xB1";
  bool shown = false;
  // The callback stays registered for all cases and latches with |=, so shown must be reset before
  // each run.
  tc.keyboard.OnRead([&] { shown |= OnSelectionPage(); });
  for (const auto& c : cases) {
    shown = false;
    tc.Keys({c.warningKey});
    if (!c.selectionKey.empty()) tc.Keys({c.selectionKey});
    CharacterSetScreen(session);
    EXPECT_EQ(shown, c.showsSelection);
    EXPECT_EQ(Stored(), "\xC4\xB1\xB1");
    EXPECT_EQ(tc.keyboard.Remaining(), 0u);
  }
}

TEST_F(CharacterSetTest, RefusedKeysBeepOnBothPages) {
  // The x is refused on the warning page, c opens the selection page, g and Enter are refused
  // there, and d ends the run: three beeps.
  tc.Keys({"x", "c", "g", key::Enter, "d"});
  CharacterSetScreen(session);
  EXPECT_EQ(tc.sound.Beeps(), 3);
  EXPECT_EQ(Stored(), "=\\/");
}

}  // namespace
}  // namespace tova
