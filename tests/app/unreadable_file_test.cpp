// A TOVA.CNF that is there but cannot be read (root's 0600 file in a directory anyone may
// write): no writer replaces or deletes it, the script options fail in words, and the screens
// start from the defaults with every save failing as a save failure.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/main_menu.h"
#include "settings/settings_file.h"
#include "support/child_run.h"
#include "support/moments.h"
#include "testkit/disk.h"
#include "testkit/temp_dir.h"
#include "testkit/test_console.h"

namespace tova {
namespace {

namespace fs = std::filesystem;
namespace key = test::key;
using test::ReadFile;

std::string ScriptOptions(const fs::path& dir) {
  const std::vector<std::vector<std::string_view>> cases = {
      {"--get", "TaxRate"}, {"--list"}, {"--check"}, {"--set", "TaxRate=.07"}};
  std::string out;
  for (const auto& args : cases) {
    ScriptRun run{dir, true, "", ""};
    run.files = &test::Disk();
    const int status = RunCommandLine(args, run);
    out += std::string(args[0]) + " " + std::to_string(status) + ": " + run.out + run.err;
  }
  return out;
}

std::string MessageRow(const Screen& screen) {
  std::string row;
  for (int col = 22; col <= 57; ++col) row += static_cast<char>(screen.at(20, col).ch);
  return row;
}

// R, Esc and F10 at the menu, each failing; Y at the exit box's question leaves unsaved.
std::string Screens(const fs::path& dir) {
  test::TestConsole tc;
  Session session(tc.console, dir, test::Disk());
  test::Moments moments(tc);
  std::string out;
  for (const char* failed : {" SETTINGS NOT RESET", " SETTINGS NOT SAVED", " SETTINGS NOT SAVED"})
    moments.Do(test::ShowsText(20, 22, failed), [&] { out += MessageRow(tc.screen()) + "\n"; });
  tc.Keys({"r", " ", key::Esc, " ", key::F10, "y"});
  const bool saved = RunMainProgram(session);
  return out + (saved ? "saved" : "left unsaved") + " with " + session.settings[1] + "\n";
}

TEST(UnreadableFile, IsNeverReplacedAndEveryUseSaysWhy) {
  test::TempDir dir;
  const fs::path cnf = dir / "TOVA.CNF";
  Settings owners;
  LoadDefaults(owners);
  owners[1] = "Owner's";
  test::WriteFile(cnf, SettingsFileBytes(owners));
  // As root the probe runs as another user; otherwise the file is closed to its own owner.
  const bool root = ::geteuid() == 0;
  ASSERT_EQ(::chmod(cnf.c_str(), root ? 0600 : 0000), 0);
  ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
  const std::string denied = "(Permission denied)";
  EXPECT_EQ(test::RunInChild([&] { return ScriptOptions(dir.path()); }, /*asNobody=*/true),
            "--get 1: tovacfg: TOVA.CNF cannot be read " + denied + "\n" +
                "--list 1: tovacfg: TOVA.CNF cannot be read " + denied + "\n" +
                "--check 1: TOVA.CNF: cannot be read " + denied +
                ": it is kept as it is, and no save can replace it\n"
                "--set 1: tovacfg: cannot save '" +
                cnf.string() + "': Permission denied\n");
  EXPECT_EQ(test::RunInChild([&] { return Screens(dir.path()); }, /*asNobody=*/true),
            " SETTINGS NOT RESET - ACCESS DENIED \n"
            " SETTINGS NOT SAVED - ACCESS DENIED \n"
            " SETTINGS NOT SAVED - ACCESS DENIED \n"
            "left unsaved with Sale Cat #1\n");
  ASSERT_EQ(::chmod(cnf.c_str(), 0600), 0);
  EXPECT_EQ(ReadFile(cnf), SettingsFileBytes(owners));
  struct stat st {};
  ASSERT_EQ(::stat(cnf.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, ::geteuid()) << "still the owner's file";
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

}  // namespace
}  // namespace tova
