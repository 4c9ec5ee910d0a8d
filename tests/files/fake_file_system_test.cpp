// The file layer's rules against a file system that fails where the test says, at moments a
// real disk cannot be made to fail: what is left behind and what is reported.
#include "support/fake_file_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "datafiles/file_services.h"
#include "files/replacement_file.h"
#include "settings/settings.h"
#include "settings/settings_file.h"
#include "status/error_code.h"

namespace tova {
namespace {

using std::chrono::milliseconds;
using Names = std::vector<std::string>;

// A failure at each step after the temporary file is made: the old file stays whole, the
// temporary file goes, the failure is the step's own, and nothing after the failed step runs.
TEST(FakeFileSystem, AReplacementThatFailsAtAnyStepLeavesTheOldFileAndNoTemporary) {
  struct Case {
    const char* step;
    int code;
    const char* lastCall;
  };
  const Case cases[] = {
      {"Write", err::kDiskFull, "Write DATA.RAN.new.7.0"},
      {"Flush", err::kDeviceError, "Flush DATA.RAN.new.7.0"},
      {"Rename", err::kBusy, "Rename DATA.RAN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    test::FakeFileSystem fs;
    fs.AddFile("d/DATA.RAN", "old");
    fs.Fail(c.step, c.code, c.step == std::string("Rename") ? "DATA.RAN" : ".new.7.0");
    Status result;
    {
      ReplacementFile file(fs, "d/DATA.RAN");
      ASSERT_TRUE(file.Create().ok());
      result = file.Write("new");
      if (result.ok()) result = file.Commit();
      EXPECT_EQ(fs.log.back(), c.lastCall) << "nothing runs after the failed step";
    }
    EXPECT_EQ(result.error, c.code);
    EXPECT_EQ(fs.Bytes("d/DATA.RAN"), "old");
    EXPECT_EQ(fs.Names("d"), Names{"DATA.RAN"}) << "the temporary file is removed";
  }
}

// The order that makes a replacement safe: written, flushed, renamed, and the rename itself
// flushed; the old file's owner carried over before any byte.
TEST(FakeFileSystem, AReplacementIsWrittenFlushedThenRenamed) {
  test::FakeFileSystem fs;
  fs.AddFile("d/DATA.RAN", "old")->info.owner = {1000, 100, 0640};
  ReplacementFile file(fs, "d/DATA.RAN");
  ASSERT_TRUE(file.Create().ok());
  ASSERT_TRUE(file.Write("new").ok());
  ASSERT_TRUE(file.Commit().ok());
  std::vector<std::string> steps;
  for (const std::string& call : fs.log)
    if (!call.starts_with("Stat") && !call.starts_with("LinkStat") && !call.starts_with("List"))
      steps.push_back(call);
  EXPECT_EQ(steps, (Names{"Open d", "TryLock d", "CreateTemporary DATA.RAN.new.7.0",
                          "TakeOwnerOf DATA.RAN.new.7.0", "Write DATA.RAN.new.7.0",
                          "Flush DATA.RAN.new.7.0", "Rename DATA.RAN", "Open d", "Flush d"}));
  EXPECT_EQ(fs.Bytes("d/DATA.RAN"), "new");
  EXPECT_EQ(fs.Find("d/DATA.RAN")->info.owner.permissions, 0640u);
}

Settings WithFirst(const char* value) {
  Settings s;
  LoadDefaults(s);
  s[1] = value;
  return s;
}

// Another writer keeps the lock: the save waits for about the time it is given (the pauses
// add up to it, none of them spent here), then fails as "in use" and writes nothing.
TEST(FakeFileSystem, ASaveWhoseLockIsKeptElsewhereGivesUpAfterItsWait) {
  test::FakeFileSystem fs;
  const std::string old = SettingsFileBytes(WithFirst("Theirs"));
  fs.AddFile("w/TOVA.CNF", old)->lockedElsewhere = true;
  const Status saved = SaveSettings(fs, WithFirst("Mine"), "w", milliseconds(300));
  EXPECT_EQ(saved.error, kSettingsInUse);
  EXPECT_EQ(fs.paused, milliseconds(300));
  EXPECT_EQ(fs.Bytes("w/TOVA.CNF"), old);
  for (const std::string& call : fs.log) EXPECT_FALSE(call.starts_with("CreateTemporary"));
}

// A place that takes no locks at all (the system has none left) is written as a lone writer
// would write it, without waiting.
TEST(FakeFileSystem, ASaveWhereNothingLocksGoesOnUnlocked) {
  test::FakeFileSystem fs;
  fs.AddFile("w/TOVA.CNF", SettingsFileBytes(WithFirst("Theirs")));
  for (int i = 0; i < 3; ++i) fs.Fail("TryLock", err::kNoLocks);
  EXPECT_TRUE(SaveSettings(fs, WithFirst("Mine"), "w", milliseconds(300)).ok());
  EXPECT_EQ(fs.paused, milliseconds(0));
  EXPECT_EQ(fs.Bytes("w/TOVA.CNF"), SettingsFileBytes(WithFirst("Mine")));
}

// Where the platform keeps the writers' lock in a file of its own, that lock is the one waited
// on, TOVA.CNF itself is never locked and so is renamed over; where the lock file cannot be
// had or takes no lock, the writers go back to the lock of TOVA.CNF itself.
TEST(FakeFileSystem, WhereTheLockIsAFileOfItsOwnTheFileItselfIsLockedOnlyWhenThatFails) {
  struct Case {
    const char* what;
    const char* failing;  // the call that fails on the lock file, if any
    bool heldElsewhere;
    int error;
    bool fileLocked;
  };
  const Case cases[] = {
      {"free", nullptr, false, err::kNone, false},
      {"held by another writer", nullptr, true, kSettingsInUse, false},
      {"takes no lock", "TryLock", false, err::kNone, true},
      {"cannot be made", "OpenWritersLock", false, err::kNone, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::FakeFileSystem fs;
    fs.lockFileBeside = true;
    const std::string old = SettingsFileBytes(WithFirst("Theirs"));
    fs.AddFile("w/TOVA.CNF", old);
    if (c.heldElsewhere) fs.AddFile("w/TOVA.CNF.LCK", "")->lockedElsewhere = true;
    if (c.failing) fs.Fail(c.failing, err::kNoLocks, "TOVA.CNF.LCK");
    const Status saved = SaveSettings(fs, WithFirst("Mine"), "w", milliseconds(300));
    EXPECT_EQ(saved.error, c.error);
    EXPECT_EQ(fs.Bytes("w/TOVA.CNF"), c.error ? old : SettingsFileBytes(WithFirst("Mine")));
    EXPECT_EQ(std::count(fs.log.begin(), fs.log.end(), "TryLock TOVA.CNF") > 0, c.fileLocked);
    EXPECT_EQ(std::count(fs.log.begin(), fs.log.end(), "Rename TOVA.CNF"), c.error ? 0 : 1);
  }
}

// A copy whose destination fills up half way: the old backup stays as it was, and the
// screens hear the copy's one failure number.
TEST(FakeFileSystem, ACopyThatFailsOnTheWayKeepsTheOldBackup) {
  test::FakeFileSystem fs;
  fs.AddFile("w/CUSTOMER.RAN", std::string(5000, 'c'));
  fs.AddFile("a/CUSTOMER.RAN", "old backup");
  const DriveMap drives{{{'A', "a"}}};
  const DataPlaces places{fs, "w", drives};
  fs.Fail("Write", err::kDiskFull, ".new.7.0");
  EXPECT_EQ(CopyFile(places, "CUSTOMER.RAN", "A:CUSTOMER.RAN"), -1);
  EXPECT_EQ(fs.Bytes("a/CUSTOMER.RAN"), "old backup");
  EXPECT_EQ(fs.Names("a"), Names{"CUSTOMER.RAN"});
  EXPECT_EQ(CopyFile(places, "CUSTOMER.RAN", "A:CUSTOMER.RAN"), 0);
  EXPECT_EQ(fs.Bytes("a/CUSTOMER.RAN"), std::string(5000, 'c'));
}

// The save's fallbacks: a file with other names is rewritten in place, and a failed flush
// there puts the old bytes back; a rename refused (a sticky directory) is a rewrite in place
// instead, which leaves no temporary file.
TEST(FakeFileSystem, TheInPlaceRewriteHoldsWhenItsFlushFailsAndServesARefusedRename) {
  const std::string old = SettingsFileBytes(WithFirst("Theirs"));
  const std::string mine = SettingsFileBytes(WithFirst("Mine"));
  {
    test::FakeFileSystem fs;
    fs.AddFile("w/TOVA.CNF", old)->info.links = 2;
    fs.Fail("Flush", err::kDeviceError, "TOVA.CNF");
    EXPECT_EQ(SaveSettings(fs, WithFirst("Mine"), "w", milliseconds(300)).error, err::kDeviceError);
    EXPECT_EQ(fs.Bytes("w/TOVA.CNF"), old) << "what the file holds is what \"not saved\" says";
  }
  {
    test::FakeFileSystem fs;
    fs.AddFile("w/TOVA.CNF", old);
    fs.Fail("Rename", err::kAccessDenied, "TOVA.CNF");
    EXPECT_TRUE(SaveSettings(fs, WithFirst("Mine"), "w", milliseconds(300)).ok());
    EXPECT_EQ(fs.Bytes("w/TOVA.CNF"), mine);
    EXPECT_EQ(fs.Names("w"), Names{"TOVA.CNF"});
  }
}

// A copy the device gives back wrong never replaces the old backup.
TEST(FakeFileSystem, ACopyThatReadsBackWrongKeepsTheOldBackup) {
  test::FakeFileSystem fs;
  fs.AddFile("w/INVOICE.RAN", std::string(300, 'i'));
  fs.AddFile("a/INVOICE.RAN", "old backup");
  const DriveMap drives{{{'A', "a"}}};
  fs.copiesReadBackWrong = true;
  EXPECT_EQ(CopyFile(DataPlaces{fs, "w", drives}, "INVOICE.RAN", "A:INVOICE.RAN"), -1);
  EXPECT_EQ(fs.Bytes("a/INVOICE.RAN"), "old backup");
  EXPECT_EQ(fs.Names("a"), Names{"INVOICE.RAN"});
}

}  // namespace
}  // namespace tova
