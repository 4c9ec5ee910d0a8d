// A save of the screens over a file that another writer may have changed since the screens
// loaded it: what the run changed goes over what the file holds at the moment of the save.
#include "settings/settings_merge.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "editors/setting_rules.h"
#include "settings/settings_update.h"
#include "testkit/disk.h"
#include "testkit/temp_dir.h"

namespace tova {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;
using Changes = std::vector<std::pair<int, std::string>>;

// The table the run loads: the defaults with two slots of its own.
Settings Table(const Changes& changes) {
  Settings s;
  LoadDefaults(s);
  s[2] = "Base";
  s[18] = ".05";
  for (const auto& [slot, value] : changes) s[slot] = value;
  return s;
}

using OtherWriter = std::function<void(const fs::path& cnf)>;
const OtherWriter kNoOne = [](const fs::path&) {};
OtherWriter Writes(const std::string& bytes) {
  return [bytes](const fs::path& cnf) { WriteFile(cnf, bytes); };
}
OtherWriter Sets(const Changes& changes) {
  return Writes(SettingsFileBytes(Table(changes)));
}
const OtherWriter kDeletes = [](const fs::path& cnf) { fs::remove(cnf); };

std::string FirstLines(const std::string& text, int lines) {
  size_t end = 0;
  for (int i = 0; i < lines; ++i) end = text.find('\n', end) + 1;
  return text.substr(0, end);
}

TEST(SettingsMerge, ASaveWritesWhatThisRunChangedOverTheFileAsItIsNow) {
  struct Case {
    const char* what;
    Changes mine;  // what the run changes after its load
    OtherWriter theirs;
    Changes expected;  // the file and the table after the save
  };
  const Case cases[] = {
      {"only mine changed", {{1, "Mine"}}, kNoOne, {{1, "Mine"}}},
      {"only theirs changed", {}, Sets({{18, ".07"}}), {{18, ".07"}}},
      {"each changed its own", {{1, "Mine"}}, Sets({{18, ".07"}}), {{1, "Mine"}, {18, ".07"}}},
      {"both changed one: the later save wins",
       {{18, ".09"}},
       Sets({{18, ".07"}, {3, "Theirs"}}),
       {{18, ".09"}, {3, "Theirs"}}},
      {"an editor's padding is no change",
       {{9, "Misc    "}},
       Sets({{9, "Theirs"}}),
       {{9, "Theirs"}}},
      {"alone, the padding is written as held", {{9, "Misc    "}}, kNoOne, {{9, "Misc    "}}},
      {"theirs reset the file: mine over the defaults",
       {{1, "Mine"}},
       kDeletes,
       {{1, "Mine"}, {2, "Sale Cat #2"}}},
      {"another version: nothing taken from it",
       {{1, "Mine"}},
       Writes("TOVA FELDMARK 7.0\r\nNewer\r\n"),
       {{1, "Mine"}}},
      {"lines missing: nothing taken from it",
       {{1, "Mine"}},
       Writes(FirstLines(SettingsFileBytes(Table({{18, ".07"}})), 30)),
       {{1, "Mine"}}},
  };
  for (const Case& c : cases) {
    TempDir dir;
    WriteFile(dir / "TOVA.CNF", SettingsFileBytes(Table({})));
    Settings table;
    SharedSettingsFile shared;
    LoadSettings(test::Disk(), table, shared, dir.path());
    for (const auto& [slot, value] : c.mine) table[slot] = value;
    c.theirs(dir / "TOVA.CNF");
    ASSERT_TRUE(SaveChangedSettings(test::Disk(), table, shared, dir.path()).ok()) << c.what;
    EXPECT_EQ(ReadFile(dir / "TOVA.CNF"), SettingsFileBytes(Table(c.expected))) << c.what;
    EXPECT_EQ(table, Table(c.expected)) << c.what << ": the screens show the merged table";
  }
}

// Saves that follow one another without a load in between (the main menu's after a failed
// save) merge over what the run itself wrote last: its padded values are not someone
// else's change, and one writer alone writes exactly its table every time.
TEST(SettingsMerge, SavesWithoutALoadBetweenMergeOverTheRunsOwnLastSave) {
  TempDir dir;
  Settings table;
  SharedSettingsFile shared;
  LoadSettings(test::Disk(), table, shared, dir.path());
  table[1] = "Padded   ";
  ASSERT_TRUE(SaveChangedSettings(test::Disk(), table, shared, dir.path()).ok());
  EXPECT_EQ(ReadFile(dir / "TOVA.CNF"), SettingsFileBytes(table));
  table[2] = "Second";
  ASSERT_TRUE(SaveChangedSettings(test::Disk(), table, shared, dir.path()).ok());
  EXPECT_EQ(ReadFile(dir / "TOVA.CNF"), SettingsFileBytes(table));
  EXPECT_EQ(table[1], "Padded   ");

  Settings theirs = table;
  theirs[1] = "Theirs";
  WriteFile(dir / "TOVA.CNF", SettingsFileBytes(theirs));
  ASSERT_TRUE(SaveChangedSettings(test::Disk(), table, shared, dir.path()).ok());
  EXPECT_EQ(table[1], "Theirs");
  EXPECT_EQ(table[2], "Second");
}

// Two screens open, one resets the settings and the other leaves without typing anything: the
// reset holds. A change the second one did make still goes in, over the defaults.
TEST(SettingsMerge, AResetByAnotherScreenIsNotUndoneByASaveThatChangedNothing) {
  TempDir dir;
  WriteFile(dir / "TOVA.CNF", SettingsFileBytes(Table({{1, "Old"}})));
  Settings f, g;
  SharedSettingsFile sharedF, sharedG;
  LoadSettings(test::Disk(), f, sharedF, dir.path());
  LoadSettings(test::Disk(), g, sharedG, dir.path());
  ASSERT_TRUE(ResetSettings(test::Disk(), dir.path()).ok());
  ASSERT_TRUE(SaveChangedSettings(test::Disk(), g, sharedG, dir.path()).ok());
  Settings defaults;
  LoadDefaults(defaults);
  EXPECT_EQ(ReadFile(dir / "TOVA.CNF"), SettingsFileBytes(defaults));

  ASSERT_TRUE(ResetSettings(test::Disk(), dir.path()).ok());
  f[18] = ".08";
  ASSERT_TRUE(SaveChangedSettings(test::Disk(), f, sharedF, dir.path()).ok());
  defaults[18] = ".08";
  EXPECT_EQ(ReadFile(dir / "TOVA.CNF"), SettingsFileBytes(defaults));
}

// A screen shows a hand-edited value cut to its field and stores the cut without the user
// typing anything: that is no change of the run's, so a script's value set meanwhile stays.
// What the user did type still wins.
TEST(SettingsMerge, AValueCutToItsFieldOnDisplayDoesNotOverrideAScript) {
  struct Case {
    int slot;
    std::string loaded, stored, scripted, expected;
  };
  const Case cases[] = {
      {1, "A Category Twenty Ch", "A Category ", "Scripted", "Scripted"},
      {19, "YESX", "YES", "NO", "NO"},
      {1, "A Category Twenty Ch", "Typed", "Scripted", "Typed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loaded + " -> " + c.stored);
    TempDir dir;
    WriteFile(dir / "TOVA.CNF", SettingsFileBytes(Table({{c.slot, c.loaded}})));
    Settings table;
    SharedSettingsFile shared;
    shared.untouched = &UntouchedStoredValue;
    LoadSettings(test::Disk(), table, shared, dir.path());
    table[c.slot] = c.stored;
    const SlotValue set{c.slot, c.scripted};
    ASSERT_EQ(SetSettings(test::Disk(), dir.path(), {&set, 1}).kind, SetOutcome::Kind::kWritten);
    ASSERT_TRUE(SaveChangedSettings(test::Disk(), table, shared, dir.path()).ok());
    EXPECT_EQ(ReadFile(dir / "TOVA.CNF"), SettingsFileBytes(Table({{c.slot, c.expected}})));
  }
}

}  // namespace
}  // namespace tova
