// The category screen of the real program on a real (tmux) terminal.
#include <gtest/gtest.h>

#include <memory>

#include "e2e/menu_start.h"
#include "e2e/tmux_session.h"
#include "settings/settings.h"
#include "settings/settings_file.h"
#include "testkit/temp_dir.h"

namespace tova::test {
namespace {

const std::string& kPrompt = kMainMenuPrompt;
const std::string kTitle = "RENAME ALL SALES CATEGORIES";

Settings Defaults() {
  Settings s;
  LoadDefaults(s);
  return s;
}

class CategoriesOnATerminal : public ::testing::Test {
 protected:
  // The program at its main menu, then in the category screen.
  void OpenCategories() { OpenFromMainMenu(tmux, dir.path(), "c", 3, 26, kTitle); }
  // F1 back to the menu, then F10: the settings are saved and the program ends (there is no
  // main application to start here).
  void LeaveAndExit() {
    tmux->Keys({"F1"});
    ASSERT_TRUE(tmux->WaitForAt(19, 21, kPrompt)) << Screen();
    tmux->Keys({"F10"});
    ASSERT_TRUE(tmux->WaitForEnd()) << Screen();
  }
  std::string Screen() { return tmux->Dump(); }
  std::string Cnf() const { return ReadFile(dir / kSettingsFileName); }

  TempDir dir;
  std::unique_ptr<TmuxSession> tmux;
};

TEST_F(CategoriesOnATerminal, ARenameWithRealKeysReachesTheFileAsSingleBytes) {
  OpenCategories();
  for (int i = 0; i < 8; ++i) tmux->Keys({"Down"});
  ASSERT_TRUE(tmux->WaitForAt(16, 54, "Misc-------")) << Screen();
  // From the end of "Misc" a word left is its first character; insert goes on there.
  tmux->Keys({"End", "C-Left", "IC"});
  tmux->Text("Café ");
  ASSERT_TRUE(tmux->WaitForAt(16, 54, "Café Misc--")) << Screen();
  EXPECT_EQ(tmux->Cursor().row, 16);
  EXPECT_EQ(tmux->Cursor().col, 59) << "on the M, which moved right";
  LeaveAndExit();
  Settings want = Defaults();
  want[9] = "Caf\x82 Misc";
  EXPECT_EQ(Cnf(), SettingsFileBytes(want));
}

TEST_F(CategoriesOnATerminal, ControlBytesInANameShowAsGlyphsAndLeaveTheTerminalAlone) {
  Settings s = Defaults();
  // Sent raw, these would clear the screen, reset the terminal and ring the bell; 9 bytes, so
  // the field shows them all.
  s[1] =
      "\x1b[2J\x1b"
      "c\x07\x01\x9b";
  const std::string bytes = SettingsFileBytes(s);
  WriteFile(dir / kSettingsFileName, bytes);
  OpenCategories();
  EXPECT_TRUE(tmux->WaitForAt(8, 54, Glyphs(s[1]))) << Screen();
  EXPECT_TRUE(tmux->WaitForAt(8, 16, "Enter New Name For Sales Category #1: ")) << Screen();
  EXPECT_TRUE(tmux->WaitForAt(9, 54, "Sale Cat #2")) << Screen();
  EXPECT_TRUE(tmux->WaitForAt(3, 26, kTitle)) << "nothing was cleared\n" << Screen();
  const auto styled = tmux->Styled();
  EXPECT_EQ(styled[7][53].fg, 11) << "the open field keeps its yellow";
  EXPECT_EQ(styled[7][63].fg, 11);
  EXPECT_EQ(styled[7][16].fg, 7) << "the prompt keeps its grey";
  EXPECT_EQ(styled[8][53].fg, 15);
  const TmuxSession::CursorState cursor = tmux->Cursor();
  EXPECT_EQ(cursor.row, 8);
  EXPECT_EQ(cursor.col, 54);
  LeaveAndExit();
  EXPECT_EQ(Cnf(), bytes) << "written back as the same single bytes";
}

}  // namespace
}  // namespace tova::test
