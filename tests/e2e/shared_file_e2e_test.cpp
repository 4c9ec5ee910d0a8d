// Two real screens, or a screen and a script, on one TOVA.CNF: every change survives, the
// later of two changes to one setting stands, and a screen shows the merged table once it
// has saved.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "e2e/tmux_session.h"
#include "settings/settings.h"
#include "settings/settings_file.h"
#include "testkit/disk.h"
#include "testkit/temp_dir.h"

namespace tova::test {
namespace {

const std::string kBinary = TOVA_BINARY_DIR "/tovacfg";
const std::string kPrompt = "Enter '1st LETTER' Of Your Selection:";
constexpr int kRateRow = 8, kRateCol = 56;  // the rate's field on the sales tax screen
constexpr int kNameRow = 8, kNameCol = 54;  // the first name's on the category screen

class SharedFile : public ::testing::Test {
 protected:
  // The program at its main menu; on F10 it ends, with nothing to start.
  std::unique_ptr<TmuxSession> Start() {
    TmuxSession::Options options;
    options.workDir = dir.path();
    options.env = {"TOVA_MAIN=true"};
    auto tmux = std::make_unique<TmuxSession>(std::vector<std::string>{kBinary}, options);
    EXPECT_TRUE(tmux->WaitForAt(19, 21, kPrompt)) << tmux->Dump();
    return tmux;
  }
  // Types text over a field from its start and clears the rest of it.
  static void TypeOver(TmuxSession& tmux, const std::string& text) {
    tmux.Text(text);
    tmux.Keys({"C-End"});
  }
  static void BackToMenu(TmuxSession& tmux) {
    tmux.Keys({"F1"});
    EXPECT_TRUE(tmux.WaitForAt(19, 21, kPrompt)) << tmux.Dump();
  }
  static void Exit(TmuxSession& tmux) {
    tmux.Keys({"F10"});
    EXPECT_TRUE(tmux.WaitForEnd()) << tmux.Dump();
    EXPECT_EQ(tmux.ExitStatus(), 0);
  }
  void Script(const std::vector<std::string>& assignments) {
    std::vector<std::string> argv = {"env", "-C", dir.path().string(), kBinary, "--set"};
    argv.insert(argv.end(), assignments.begin(), assignments.end());
    int status = -1;
    RunProgram(argv, &status);
    EXPECT_EQ(status, 0);
  }
  Settings File() const { return SettingsFromLines(ReadSettingsLines(test::Disk(), dir.path())); }
  Settings Expected(const std::vector<std::pair<int, std::string>>& changes) const {
    Settings s;
    LoadDefaults(s);
    for (const auto& [slot, value] : changes) s[slot] = value;
    return s;
  }

  TempDir dir;
};

// A sets the tax rate and goes back to its menu; B, which loaded before, renames a category
// and goes back to its own: both changes are in the file, and B then shows A's rate.
TEST_F(SharedFile, TwoScreensKeepEachOthersChanges) {
  auto a = Start();
  auto b = Start();
  a->Text("s");
  ASSERT_TRUE(a->WaitForAt(kRateRow, kRateCol, ".05")) << a->Dump();
  TypeOver(*a, ".07");
  BackToMenu(*a);
  b->Text("c");
  ASSERT_TRUE(b->WaitForAt(kNameRow, kNameCol, "Sale Cat #1")) << b->Dump();
  TypeOver(*b, "Hardware");
  BackToMenu(*b);
  EXPECT_EQ(File(), Expected({{slot::kTaxRate, ".07"}, {slot::kCategoryName, "Hardware"}}));
  b->Text("s");
  EXPECT_TRUE(b->WaitForAt(kRateRow, kRateCol, ".07")) << b->Dump();
  BackToMenu(*b);
  Exit(*a);
  Exit(*b);
  EXPECT_EQ(File(), Expected({{slot::kTaxRate, ".07"}, {slot::kCategoryName, "Hardware"}}));
}

// A script sets values while the screen waits at its menu, and again while the screen edits
// the same rate: Esc, the save after the screen and the exit save each keep the script's
// values; the screen's later rate stands.
TEST_F(SharedFile, AScreenAndAScriptKeepEachOthersChanges) {
  auto screen = Start();
  Script({"TaxRate=.07", "CategoryName2=Tools"});
  screen->Escape();  // saves without running anything
  screen->Text("s");
  ASSERT_TRUE(screen->WaitForAt(kRateRow, kRateCol, ".07")) << "the merged table\n"
                                                            << screen->Dump();
  TypeOver(*screen, ".09");
  Script({"TaxRate=.08", "CategoryName3=Paint"});
  BackToMenu(*screen);
  EXPECT_EQ(File(), Expected({{slot::kTaxRate, ".09"},
                              {slot::kCategoryName + 1, "Tools"},
                              {slot::kCategoryName + 2, "Paint"}}));
  Script({"CategoryName4=Last"});
  Exit(*screen);
  EXPECT_EQ(File(), Expected({{slot::kTaxRate, ".09"},
                              {slot::kCategoryName + 1, "Tools"},
                              {slot::kCategoryName + 2, "Paint"},
                              {slot::kCategoryName + 3, "Last"}}));
}

}  // namespace
}  // namespace tova::test
