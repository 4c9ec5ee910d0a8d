// The settings save and the data-file copy against faults from outside: a kill at any moment,
// a file system that fills up.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "datafiles/file_services.h"
#include "settings/settings_file.h"
#include "support/closed_directory.h"
#include "support/size_limit.h"
#include "support/test_session.h"
#include "testkit/disk.h"
#include "testkit/killed_saves.h"

namespace tova {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// Temporary files of ours left in dir: of the file named target, or of any file.
int Leftovers(const fs::path& dir, const std::string& target = "") {
  int n = 0;
  for (auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    n += name.starts_with(target) && name.find(".new.") != std::string::npos;
  }
  return n;
}

// Version k of the table and of the data file: each a different length, so a torn file
// cannot pass for a whole one.
Settings TableVersion(int k) {
  Settings s;
  LoadDefaults(s);
  s[1] = "Version " + std::to_string(k);
  s[34] = std::string(static_cast<size_t>(k % 40), 'h');
  return s;
}
std::string DataVersion(int k) {
  return std::string(static_cast<size_t>(20000 + 997 * (k % 50)), static_cast<char>('a' + k % 26));
}

class KilledWriter : public ::testing::Test, public test::TestSession {
 protected:
  KilledWriter() { session.drives.directories['A'] = driveA.path(); }

  // One run of a writer: the save, then the restore of the data file from drive A.
  void Write(int k) {
    ASSERT_TRUE(SaveSettings(test::Disk(), TableVersion(k), dir.path()).ok());
    WriteFile(driveA / "CUSTOMER.RAN", DataVersion(k));
    ASSERT_EQ(CopyFile(PlacesOf(session), "A:CUSTOMER.RAN", "CUSTOMER.RAN"), 0);
  }

  // Runs Write(k) in a child killed after delay; false when the child ended first.
  bool KilledRun(int k, std::chrono::microseconds delay) {
    const pid_t child = fork();
    if (child == 0) {
      Write(k);
      _exit(0);
    }
    // The moment is a few milliseconds at most, too fine for a sleep: the wait spins.
    const auto until = std::chrono::steady_clock::now() + delay;
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
      if (std::chrono::steady_clock::now() < until) continue;
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      break;
    }
    return WIFSIGNALED(status);
  }

  TempDir driveA;
};

// Over many runs killed at moments spread over the whole of a save and a copy, each file is
// always a whole version, the old or the new; the next writer leaves no leftover behind.
TEST_F(KilledWriter, EveryFileIsAlwaysTheOldOrTheNewWholeVersion) {
  Write(0);
  // How long a whole run takes in a child, from the fork to its end: the shortest of three, so
  // that one run slowed by a busy machine does not put most kill moments after the end.
  std::chrono::microseconds length = std::chrono::seconds(5);
  for (int i = 0; i < 3; ++i) {
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(KilledRun(1, std::chrono::seconds(5)));
    length = std::min(length, std::chrono::duration_cast<std::chrono::microseconds>(
                                  std::chrono::steady_clock::now() - started));
  }
  int settingsWhole = 1, dataWhole = 1, killed = 0, leftBehind = 0, newSettings = 0, newData = 0;
  std::mt19937 random(20261224);
  std::uniform_int_distribution<long> moment(0, length.count());
  for (int k = 2; k < 100; ++k) {
    killed += KilledRun(k, std::chrono::microseconds(moment(random)));
    const std::string settings = ReadFile(dir / "TOVA.CNF");
    const std::string data = ReadFile(dir / "CUSTOMER.RAN");
    SCOPED_TRACE("run " + std::to_string(k));
    ASSERT_TRUE(settings == SettingsFileBytes(TableVersion(settingsWhole)) ||
                settings == SettingsFileBytes(TableVersion(k)));
    ASSERT_TRUE(data == DataVersion(dataWhole) || data == DataVersion(k));
    // A killed run may leave its temporary file, but the next writer to the same file
    // clears it away: there is never more than one of each.
    ASSERT_LE(Leftovers(dir.path(), "TOVA.CNF"), 1);
    ASSERT_LE(Leftovers(dir.path(), "CUSTOMER.RAN"), 1);
    leftBehind += Leftovers(dir.path());
    if (settings == SettingsFileBytes(TableVersion(k))) settingsWhole = k, ++newSettings;
    if (data == DataVersion(k)) dataWhole = k, ++newData;
  }
  EXPECT_GT(killed, 20) << "many runs were killed part way";
  RecordProperty("killed", killed);
  RecordProperty("left_behind", leftBehind);
  RecordProperty("new_settings", newSettings);
  RecordProperty("new_data", newData);
  Write(99);
  EXPECT_EQ(Leftovers(dir.path()), 0);
}

// The old content of TOVA.CNF, the new one and the file size limit, for saves that rewrite the
// file in place: the limit is met beyond the old end, or part way through the old bytes.
struct InPlaceCase {
  size_t oldValue, newValue;
  rlim_t limit;
};
constexpr InPlaceCase kInPlaceCases[] = {{10, 3000, 2000}, {10, 3000, 500}, {3000, 1500, 1000}};

Settings WithValue(size_t length) {
  Settings s;
  LoadDefaults(s);
  s[1] = std::string(length, 'v');
  return s;
}

// Each save fails as too large and leaves the old file whole; once the limit is lifted the
// new content goes in. prepare makes the save go in place (with a second name of the file, or
// a directory closed to new files) and tells whether it could.
template <typename Prepare>
void SaveInPlaceBeyondTheLimit(Prepare prepare) {
  for (const InPlaceCase& c : kInPlaceCases) {
    SCOPED_TRACE(std::to_string(c.oldValue) + " -> " + std::to_string(c.newValue));
    TempDir dir;
    const std::string old = SettingsFileBytes(WithValue(c.oldValue));
    WriteFile(dir / "TOVA.CNF", old);
    const size_t entries = prepare(dir);
    if (entries == 0) GTEST_SKIP() << "this file system cannot close a directory to root";
    Status saved;
    {
      test::SizeLimit limit(c.limit, /*ignoreSignal=*/false);  // as the program finds it
      saved = SaveSettings(test::Disk(), WithValue(c.newValue), dir.path());
    }
    EXPECT_EQ(saved.error, EFBIG);
    EXPECT_EQ(ReadFile(dir / "TOVA.CNF"), old);
    ASSERT_TRUE(SaveSettings(test::Disk(), WithValue(c.newValue), dir.path()).ok());
    EXPECT_EQ(ReadFile(dir / "TOVA.CNF"), SettingsFileBytes(WithValue(c.newValue)));
    size_t now = 0;
    for ([[maybe_unused]] auto& e : fs::directory_iterator(dir.path())) ++now;
    EXPECT_EQ(now, entries) << "no file was added";
  }
}

TEST(InPlaceSave, AFileWithAnotherNameStaysWholeBeyondTheSizeLimit) {
  SaveInPlaceBeyondTheLimit([](const TempDir& dir) {
    fs::create_hard_link(dir / "TOVA.CNF", dir / "SHARED.CNF");
    return size_t{2};
  });
}

TEST(InPlaceSave, ADirectoryClosedToNewFilesKeepsTheFileWholeBeyondTheSizeLimit) {
  std::unique_ptr<test::ClosedDirectory> closed;
  SaveInPlaceBeyondTheLimit([&](const TempDir& dir) {
    closed = std::make_unique<test::ClosedDirectory>(dir.path());
    return size_t{closed->closed() ? 1u : 0u};
  });
}

// Saves in place killed at random moments: whatever the moment, the file loads as the table
// before the save or the one saved. (`make bench` runs many more.)
TEST(InPlaceSave, AKillAtAnyMomentLeavesTheOldOrTheNewTable) {
  TempDir dir;
  const test::KilledSaves k = test::KillSavesInPlace(dir.path(), 300, 20261224);
  EXPECT_EQ(k.runs, 300);
  EXPECT_EQ(k.mixed, 0);
  EXPECT_GT(k.killed, 60) << "many runs were killed part way";
  EXPECT_GT(k.old, 0);
  EXPECT_GT(k.fresh, 0);
  RecordProperty("killed", k.killed);
  RecordProperty("old", k.old);
  RecordProperty("new", k.fresh);
  RecordProperty("tails", k.tails);
}

// The same over old files a reader would read beyond if new bytes came after their end: one
// whose last line has no line end, and one of fewer lines than a save writes.
TEST(InPlaceSave, AKillAtAnyMomentLeavesTheOldOrTheNewTableOverAShortOrUnendedFile) {
  for (const test::OldFile shape : {test::OldFile::kNoFinalLineEnd, test::OldFile::kShort}) {
    SCOPED_TRACE(shape == test::OldFile::kShort ? "short" : "no final line end");
    TempDir dir;
    const test::KilledSaves k = test::KillSavesInPlace(dir.path(), 200, 20270102, shape);
    EXPECT_EQ(k.mixed, 0);
    EXPECT_GT(k.killed, 40) << "many runs were killed part way";
    EXPECT_GT(k.old, 0);
    EXPECT_GT(k.fresh, 0);
  }
}

// A small file system of its own, filled to the last block.
class FullDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small file system needs root";
    if (::mount("tova-full", disk.path().c_str(), "tmpfs", 0, "size=256k") != 0)
      GTEST_SKIP() << "no file system can be mounted here: " << std::strerror(errno);
    mounted = true;
  }
  void TearDown() override {
    if (mounted) ::umount2(disk.path().c_str(), MNT_DETACH);
  }
  void Fill() {
    const std::string block(4096, 'f');
    for (int i = 0; i < 1000; ++i) {
      std::ofstream out(disk / ("filler" + std::to_string(i)), std::ios::binary);
      out << block;
      out.flush();
      if (!out) break;
    }
  }
  TempDir disk;
  bool mounted = false;
};

TEST_F(FullDisk, TheSaveAndTheCopyFailAndKeepTheOldFiles) {
  const std::string oldSettings = SettingsFileBytes(TableVersion(1));
  WriteFile(disk / "TOVA.CNF", oldSettings);
  WriteFile(disk / "CUSTOMER.RAN", "old data");
  TempDir source;
  WriteFile(source / "CUSTOMER.RAN", DataVersion(3));
  Fill();

  const Status saved = SaveSettings(test::Disk(), TableVersion(2), disk.path());
  EXPECT_EQ(saved.error, ENOSPC);
  test::TestSession t;
  t.session.drives.directories['A'] = source.path();
  t.session.workDir = disk.path();
  EXPECT_EQ(CopyFile(PlacesOf(t.session), "A:CUSTOMER.RAN", "CUSTOMER.RAN"), -1);

  EXPECT_EQ(ReadFile(disk / "TOVA.CNF"), oldSettings);
  EXPECT_EQ(ReadFile(disk / "CUSTOMER.RAN"), "old data");
  EXPECT_EQ(Leftovers(disk.path()), 0);
}

// TOVA.CNF with a second name is rewritten in place; a new content that needs room the full disk
// does not have leaves the old bytes.
TEST_F(FullDisk, ARewriteInPlaceThatFindsNoRoomKeepsTheOldFile) {
  const std::string old = SettingsFileBytes(WithValue(10));
  WriteFile(disk / "TOVA.CNF", old);
  fs::create_hard_link(disk / "TOVA.CNF", disk / "SHARED.CNF");
  Fill();
  EXPECT_EQ(SaveSettings(test::Disk(), WithValue(9000), disk.path()).error, ENOSPC);
  EXPECT_EQ(ReadFile(disk / "SHARED.CNF"), old);
  EXPECT_EQ(Leftovers(disk.path()), 0);
}

}  // namespace
}  // namespace tova
