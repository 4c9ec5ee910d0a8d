/*
 * Runs the header and footer editors, which share one six-line form, and checks its layout, the
 * way keys move between lines and the clean-up of stored text. The header block fills slots 34 to
 * 39 and the footer block starts at slot 40. Tests put text in the slots, queue keys, run an
 * editor to its end and then read the slots back.
 */
#include "editors/line_block_editor.h"

#include <gtest/gtest.h>

#include <string>

#include "editors/layout_check.h"
#include "support/screen_script.h"
#include "support/screen_test_names.h"

namespace tova {
namespace {

class LineBlock : public test::ScreenScript {
 protected:
  void EnterThrough(int lines) {
    for (int i = 0; i < lines; ++i) tc.Keys({key::Enter});
  }
};

// Each label has 9 characters from column 10, so the text fields start at column 19.
constexpr TextLine kLabels[] = {
    {9, 10, 7, "Line #1: "},  {10, 10, 7, "Line #2: "}, {11, 10, 7, "Line #3: "},
    {12, 10, 7, "Line #4: "}, {13, 10, 7, "Line #5: "}, {14, 10, 7, "Line #6: "},
};

TEST_F(LineBlock, BothScreensMatchTheirTables) {
  const struct {
    void (*run)(Session&);
    int firstSlot;
    TextLine title;
  } screens[] = {
      {HeaderLinesEditor, slot::kHeaderLine, {3, 24, 15, "YOUR ADDRESS & PAGE HEADING DATA"}},
      {FooterLinesEditor, slot::kFooterLine, {3, 25, 15, "YOUR END OF PAGE 'FOOTER' DATA"}},
  };
  for (const auto& sc : screens) {
    s[sc.firstSlot] = "TERMS: NET CASH - 30 DAYS";
    s[sc.firstSlot + 1] = "  Second line   ";
    s[sc.firstSlot + 5] = "";
    const Screen& shot =
        moments.Shot(ShowsText(sc.title.row, sc.title.col, std::string(sc.title.text)));
    tc.Keys({key::F1});
    sc.run(session);
    EXPECT_TRUE(LinesAt(shot, {&sc.title, 1}));
    EXPECT_TRUE(LinesAt(shot, kLabels));
    EXPECT_TRUE(TextAt(shot, 2, 21, "\xC9", 63));
    EXPECT_TRUE(TextAt(shot, 4, 58, "\xBC", 63));
    EXPECT_TRUE(TextAt(shot, 7, 6, "\xC9", 63));
    EXPECT_TRUE(TextAt(shot, 16, 72, "\xBC", 63));
    EXPECT_TRUE(CellsAre(shot, 1, 1, 80, ' ', 31));
    // The 25 characters of text plus 25 dashes fill the 50-column field, columns 19 to 68.
    EXPECT_TRUE(TextAt(shot, 9, 19, "TERMS: NET CASH - 30 DAYS" + std::string(25, '-'), 14))
        << "line 1 is open for editing";
    EXPECT_TRUE(TextAt(shot, 10, 19, "  Second line", 15));
    // "  Second line" takes 13 columns, 19 to 31, so the dashes must begin at 32.
    EXPECT_TRUE(CellsAre(shot, 10, 32, 68, '-', 7)) << "trailing blanks are not printed";
    EXPECT_TRUE(CellsAre(shot, 14, 19, 68, '-', 7));
    EXPECT_EQ(shot.cursor, (Cursor{9, 19, true, shot.cursor.shape}));
    EXPECT_TRUE(CellsAre(shot, 24, 1, 80, '_', 23));
  }
}

TEST_F(LineBlock, EnterThroughAllLinesOnlyCutsAndTrims) {
  // 10 + 40 + 10 characters make 60; the cut at 50 removes exactly "overflowed".
  const std::string sixty = "123456789 " + std::string(40, 'x') + "overflowed";
  s[34] = sixty;
  // 45 letters and 7 blanks make 52: the cut leaves 50, and trimming the remaining 5 blanks leaves
  // 45.
  s[35] = std::string(45, 'y') + "       ";
  const Screen& shot = moments.Shot(ShowsText(3, 24, "YOUR ADDRESS & PAGE HEADING DATA"));
  EnterThrough(6);
  HeaderLinesEditor(session);
  EXPECT_TRUE(TextAt(shot, 9, 19, sixty.substr(0, 50), 14)) << "cut before it is shown";
  EXPECT_EQ(s[34], sixty.substr(0, 50));
  EXPECT_EQ(s[35], std::string(45, 'y'));
  EXPECT_EQ(s[40], "TERMS: NET CASH - 30 DAYS") << "the footer block is not touched";
  EXPECT_EQ(tc.keyboard.Remaining(), 0u);
}

TEST_F(LineBlock, LeadingBlanksAreKeptTrailingOnesRemovedAndABlankedLineIsEmpty) {
  s[40] = "";
  s[41] = "old text";
  tc.Type("   Acme   ");
  tc.Keys({key::Enter, key::CtrlEnd, key::Enter});
  EnterThrough(4);
  FooterLinesEditor(session);
  EXPECT_EQ(s[40], "   Acme");
  EXPECT_EQ(s[41], "");
}

TEST_F(LineBlock, F1OrF10OnLine3KeepsLines1To3AndLeaves) {
  for (const std::string& leave : {key::F1, key::F10}) {
    // Emptied before each pass, since the letters stored by the F1 pass would otherwise satisfy
    // the F10 pass.
    for (int slot = 34; slot <= 39; ++slot) s[slot] = "";
    tc.Type("a");
    tc.Keys({key::Esc});
    tc.Type("b");
    tc.Keys({key::Down});
    tc.Type("c");
    tc.Keys({leave});
    HeaderLinesEditor(session);
    EXPECT_EQ(s[34] + s[35] + s[36] + s[37], "abc");
    EXPECT_EQ(tc.keyboard.Remaining(), 0u) << "the editor left on that key";
  }
}

TEST_F(LineBlock, UpReopensThePreviousLineAndBeepsOnLine1) {
  s[36] = "third";
  moments.After({"line 4 open", [](const Screen& sc) { return sc.cursor.row == 12; }});
  const Screen& reopened = moments.Shot(ShowsText(11, 19, "third", 14));
  tc.Keys({key::Up, key::Enter, key::Enter, key::Enter, key::Up});
  tc.Type("T");
  EnterThrough(4);
  HeaderLinesEditor(session);
  EXPECT_EQ(tc.sound.Beeps(), 1);
  EXPECT_TRUE(TextAt(reopened, 11, 19, "third", 14));
  EXPECT_EQ(reopened.cursor.row, 11);
  EXPECT_EQ(s[36], "Third");
}

}  // namespace
}  // namespace tova
