// The printing set-up menu of the real program on a real (tmux) terminal.
#include <gtest/gtest.h>

#include <memory>

#include "e2e/menu_start.h"
#include "e2e/tmux_session.h"
#include "settings/settings.h"
#include "settings/settings_file.h"
#include "testkit/disk.h"
#include "testkit/temp_dir.h"

namespace tova::test {
namespace {

const std::string& kMainPrompt = kMainMenuPrompt;
const std::string kMenuTitle = "SET UP FOR VARIOUS KINDS OF PRINTING";

Settings Defaults() {
  Settings s;
  LoadDefaults(s);
  return s;
}

class PrintingOnATerminal : public ::testing::Test {
 protected:
  void OpenPrintingMenu() { OpenFromMainMenu(tmux, dir.path(), "p", 8, 22, kMenuTitle); }
  // F1 from the printing menu: the main program saves and shows its menu again.
  void BackToMainMenu() {
    tmux->Keys({"F1"});
    ASSERT_TRUE(tmux->WaitForAt(19, 21, kMainPrompt)) << Screen();
  }
  // Call it at the main menu. These tests put no main application in dir, so after its save the
  // program finds none to start and ends, and the session with it; the settings file is then
  // final.
  void Exit() {
    tmux->Keys({"F10"});
    ASSERT_TRUE(tmux->WaitForEnd()) << Screen();
  }
  std::string Screen() {
    std::string out;
    for (const std::string& line : tmux->Lines()) out += line + "\n";
    return out;
  }
  std::string Cnf() const { return ReadFile(dir / kSettingsFileName); }

  // Declared before tmux and so destroyed after it: the session object goes first, while its
  // working directory still exists.
  TempDir dir;
  std::unique_ptr<TmuxSession> tmux;
};

TEST_F(PrintingOnATerminal, AGraphicSetIsShownAsGlyphsAndStoredAsSingleBytes) {
  OpenPrintingMenu();
  tmux->Text("g");
  ASSERT_TRUE(tmux->WaitFor("CONTINUE OR QUIT (C/Q):")) << Screen();
  tmux->Text("c");
  // The literals are code page 437 bytes, turned into glyphs because that is what the terminal
  // shows; the file is compared with the raw bytes further down.
  const std::string rule = Glyphs(std::string(28, '\xC4'));
  ASSERT_TRUE(tmux->WaitForAt(13, 3, "A - " + Glyphs(std::string(28, '\xB1')))) << Screen();
  EXPECT_TRUE(tmux->WaitForAt(12, 7, rule)) << Screen();
  EXPECT_TRUE(tmux->WaitForAt(17, 3, "B - " + Glyphs(std::string(28, '\xDB')))) << Screen();
  EXPECT_TRUE(tmux->WaitForAt(21, 3, "C - " + Glyphs(std::string(28, '\xF0')))) << Screen();
  EXPECT_TRUE(tmux->WaitForAt(13, 45, "D - " + std::string(14, '\\') + std::string(14, '/')))
      << Screen();
  // Styled() counts from 0, so [12][10] is row 13, column 11. "A - " fills columns 3 to 6 and the
  // sample columns 7 to 34, which makes this the sample's fifth cell.
  const auto styled = tmux->Styled();
  EXPECT_EQ(styled[12][10].fg, 0) << "black on grey";
  EXPECT_EQ(styled[12][10].bg, 7);
  tmux->Text("A");
  ASSERT_TRUE(tmux->WaitForAt(8, 22, kMenuTitle)) << Screen();
  BackToMainMenu();
  tmux->Keys({"F1"});
  Exit();
  Settings want = Defaults();
  want[slot::kLineChar] = "\xC4";
  want[slot::kLeftFillerChar] = "\xB1";
  want[slot::kRightFillerChar] = "\xB1";
  EXPECT_EQ(Cnf(), SettingsFileBytes(want));
}

// E is the envelope screen's letter at the printing menu too: choosing set E must lead back
// to the menu, and a b typed there must not answer the envelope question (30 becoming 1).
TEST_F(PrintingOnATerminal, CharacterSetELeadsBackToTheMenuAndKeepsTheAddressPosition) {
  Settings mine = Defaults();
  mine[slot::kEnvelopeTab] = "30";
  ASSERT_TRUE(SaveSettings(test::Disk(), mine, dir.path()).ok());
  OpenPrintingMenu();
  tmux->Text("g");
  ASSERT_TRUE(tmux->WaitFor("CONTINUE OR QUIT (C/Q):")) << Screen();
  tmux->Text("c");
  ASSERT_TRUE(tmux->WaitFor("Make Your Selection (A/B/C/D/E/F):")) << Screen();
  tmux->Text("E");
  ASSERT_TRUE(tmux->WaitForAt(8, 22, kMenuTitle)) << Screen();
  tmux->Text("b");
  BackToMainMenu();
  EXPECT_EQ(Screen().find("USE WINDOW ENVELOPES"), std::string::npos);
  Exit();
  // Unlike set A, this set has different left and right fillers, so swapped slots would show here.
  // The envelope slot in mine still holds 30, which the comparison checks as well.
  mine[slot::kLineChar] = "-";
  mine[slot::kLeftFillerChar] = "<";
  mine[slot::kRightFillerChar] = ">";
  EXPECT_EQ(Cnf(), SettingsFileBytes(mine));
}

TEST_F(PrintingOnATerminal, AHeaderLineKeepsItsLeadingBlanksAndLosesItsTrailingOnes) {
  OpenPrintingMenu();
  tmux->Text("h");
  ASSERT_TRUE(tmux->WaitForAt(3, 24, "YOUR ADDRESS & PAGE HEADING DATA")) << Screen();
  tmux->Keys({"C-End"});
  tmux->Text("   Acme Ltd   ");
  // The typed text has 3 + 8 + 3 = 14 characters and fills columns 19 to 32. Dashes from column 33
  // show that the trailing blanks reached the field and that nothing older follows them.
  ASSERT_TRUE(tmux->WaitForAt(9, 19, "   Acme Ltd   ---")) << Screen();
  tmux->Keys({"F1"});
  ASSERT_TRUE(tmux->WaitForAt(8, 22, kMenuTitle)) << Screen();
  BackToMainMenu();
  Settings want = Defaults();
  want[slot::kHeaderLine] = "   Acme Ltd";
  // This has to be read before Exit(): F10 saves again, with the reloaded value, and the leading
  // blanks are then gone from the file.
  EXPECT_EQ(Cnf(), SettingsFileBytes(want)) << "the save after the printing menu";
  Exit();
  want[slot::kHeaderLine] = "Acme Ltd";
  EXPECT_EQ(Cnf(), SettingsFileBytes(want)) << "the reload at the menu trims both ends";
}

}  // namespace
}  // namespace tova::test
