// The writers' lock of TOVA.CNF: a writer waits a bounded time for another and then says so,
// and nothing a writer leaves behind, however it ends, blocks the next one.
#include "settings/settings_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "settings/settings_file.h"
#include "settings/settings_merge.h"
#include "settings/settings_update.h"
#include "support/child_run.h"
#include "testkit/disk.h"
#include "testkit/temp_dir.h"

namespace tova {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// A lock taken with flock(2) as any process could take it, on the directory or on the file.
class HeldFlock {
 public:
  explicit HeldFlock(const fs::path& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    held_ = fd_ >= 0 && ::flock(fd_, LOCK_EX) == 0;
  }
  ~HeldFlock() { Release(); }
  void Release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  bool held() const { return held_; }

 private:
  int fd_;
  bool held_ = false;
};

Settings Table(const char* slot1) {
  Settings s;
  LoadDefaults(s);
  s[1] = slot1;
  return s;
}

std::vector<std::string> Entries(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
  return names;
}

constexpr auto kShortWait = 100ms;

// Each way of writing the file, with the short wait; the error it ends with.
std::vector<std::pair<std::string, std::function<int()>>> Writers(const fs::path& dir) {
  return {
      {"save", [dir] { return SaveSettings(test::Disk(), Table("Mine"), dir, kShortWait).error; }},
      {"merged save",
       [dir] {
         Settings table = Table("Mine");
         SharedSettingsFile shared;
         shared.asLoaded = Table("Theirs");
         shared.lockWait = kShortWait;
         return SaveChangedSettings(test::Disk(), table, shared, dir).error;
       }},
      {"reset", [dir] { return ResetSettings(test::Disk(), dir, kShortWait).error; }},
      {"set",
       [dir] {
         const SlotValue v{1, "Mine"};
         return SetSettings(test::Disk(), dir, {&v, 1}, kShortWait).failure.error;
       }},
  };
}

// Another writer holds the lock, on the file, or on the directory while there is no file:
// each writer waits, gives up, and leaves the place as it was.
TEST(SettingsLock, EveryWriterGivesUpInBoundedTimeWhileAnotherHoldsTheLock) {
  TempDir dir;
  const std::string theirs = SettingsFileBytes(Table("Theirs"));
  for (const bool file : {true, false}) {
    if (file) WriteFile(dir / "TOVA.CNF", theirs);
    HeldFlock held(file ? dir / "TOVA.CNF" : dir.path());
    ASSERT_TRUE(held.held());
    for (const auto& [name, write] : Writers(dir.path())) {
      const auto start = std::chrono::steady_clock::now();
      EXPECT_EQ(write(), kSettingsInUse) << name << (file ? " on the file" : " with no file");
      const auto waited = std::chrono::steady_clock::now() - start;
      EXPECT_GE(waited, kShortWait) << name << ": it waits before giving up";
      EXPECT_LT(waited, 5s) << name << ": and not much longer";
      EXPECT_EQ(file ? ReadFile(dir / "TOVA.CNF") : "", file ? theirs : "") << name;
      EXPECT_EQ(fs::exists(dir / "TOVA.CNF"), file) << name;
    }
    fs::remove(dir / "TOVA.CNF");
  }
  EXPECT_TRUE(SaveSettings(test::Disk(), Table("Mine"), dir.path(), kShortWait).ok()) << "released";
}

// Writers at once, each setting its own slot, round after round: every one of them waits its
// turn and finds the file as the one before left it, though each save puts a new file in the
// old one's place; the first round also starts with no file at all.
TEST(SettingsLock, WritersAtOnceKeepEveryUpdate) {
  TempDir dir;
  for (int round = 1; round <= 3; ++round) {
    std::vector<pid_t> writers;
    for (int slot = 1; slot <= Settings::kSlots; ++slot) {
      const pid_t pid = ::fork();
      if (pid == 0) {
        const SlotValue v{slot, "R" + std::to_string(round) + "S" + std::to_string(slot)};
        ::_exit(SetSettings(test::Disk(), dir.path(), {&v, 1}).kind == SetOutcome::Kind::kWritten
                    ? 0
                    : 1);
      }
      ASSERT_GT(pid, 0);
      writers.push_back(pid);
    }
    int failed = 0;
    for (const pid_t pid : writers) {
      int status = 0;
      ::waitpid(pid, &status, 0);
      failed += !WIFEXITED(status) || WEXITSTATUS(status) != 0;
    }
    EXPECT_EQ(failed, 0) << "round " << round;
    const SettingsFileLines file = ReadSettingsLines(test::Disk(), dir.path());
    const Settings now = SettingsFromLines(file);
    int kept = 0;
    for (int slot = 1; slot <= Settings::kSlots; ++slot)
      kept += now[slot] == "R" + std::to_string(round) + "S" + std::to_string(slot);
    EXPECT_EQ(kept, Settings::kSlots) << "round " << round;
  }
}

// A directory that cannot be read, and no file yet: nothing can be locked, so the writers race
// to publish the first file. The one that loses starts over on the file the winner made; none
// reports an update that the file does not hold.
TEST(SettingsLock, WritersInADirectoryThatCannotBeReadLoseNoUpdateTheyReport) {
  constexpr int kWriters = 8;
  int written = 0;
  for (int round = 1; round <= 15; ++round) {
    TempDir dir;
    fs::permissions(dir.path(), fs::perms::owner_write | fs::perms::owner_exec |
                                    fs::perms::others_write | fs::perms::others_exec);
    std::vector<pid_t> writers;
    for (int slot = 1; slot <= kWriters; ++slot) {
      const pid_t pid = ::fork();
      if (pid == 0) {
        if (!test::DropToNobody()) ::_exit(2);
        const SlotValue v{slot, "Set " + std::to_string(slot)};
        ::_exit(SetSettings(test::Disk(), dir.path(), {&v, 1}).kind == SetOutcome::Kind::kWritten
                    ? 0
                    : 1);
      }
      ASSERT_GT(pid, 0);
      writers.push_back(pid);
    }
    std::vector<int> reported;
    for (int slot = 1; slot <= kWriters; ++slot) {
      int status = 0;
      ::waitpid(writers[static_cast<size_t>(slot - 1)], &status, 0);
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 2) << "no drop to another user";
      if (WEXITSTATUS(status) == 0) reported.push_back(slot);
    }
    const Settings now = SettingsFromLines(ReadSettingsLines(test::Disk(), dir.path()));
    for (const int slot : reported)
      EXPECT_EQ(now[slot], "Set " + std::to_string(slot)) << "round " << round;
    written += static_cast<int>(reported.size());
    fs::permissions(dir.path(), fs::perms::owner_all);
  }
  EXPECT_GT(written, 15 * kWriters / 2) << "most writers get through";
}

// Whether /proc/locks lists a lock of pid on the inode ("1: FLOCK ADVISORY WRITE <pid>
// <major>:<minor>:<inode> 0 EOF").
bool HoldsALock(pid_t pid, ino_t inode) {
  std::istringstream locks(ReadFile("/proc/locks"));
  for (std::string line; std::getline(locks, line);)
    if (line.find(" " + std::to_string(pid) + " ") != std::string::npos &&
        line.find(":" + std::to_string(inode) + " ") != std::string::npos)
      return true;
  return false;
}

// A user who may only read the file can hold the lock (no lock a writer can take is safe from
// a reader): the save then fails in words and leaves the file; the holder is found in
// /proc/locks by the file's inode, as the manual page tells.
TEST(SettingsLock, AReaderHoldingTheLockIsToldAndCanBeFound) {
  TempDir dir;
  WriteFile(dir / "TOVA.CNF", SettingsFileBytes(Table("Old")));
  const fs::perms readable = fs::perms::group_read | fs::perms::others_read;
  fs::permissions(dir.path(),
                  fs::perms::owner_all | readable | fs::perms::group_exec | fs::perms::others_exec);
  fs::permissions(dir / "TOVA.CNF", fs::perms::owner_read | fs::perms::owner_write | readable);
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t reader = ::fork();
  if (reader == 0) {
    const int fd = test::DropToNobody() ? ::open((dir / "TOVA.CNF").c_str(), O_RDONLY) : -1;
    const char said = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
    [[maybe_unused]] const ssize_t n = ::write(ready[1], &said, 1);
    ::pause();
    ::_exit(0);
  }
  char said = 0;
  ASSERT_EQ(::read(ready[0], &said, 1), 1);
  ::close(ready[0]);
  ::close(ready[1]);
  EXPECT_EQ(said, 'y');
  const SlotValue v{1, "Mine"};
  EXPECT_EQ(SetSettings(test::Disk(), dir.path(), {&v, 1}, kShortWait).failure.error,
            kSettingsInUse);
  EXPECT_EQ(ReadFile(dir / "TOVA.CNF"), SettingsFileBytes(Table("Old")));
  struct stat st {};
  ASSERT_EQ(::stat((dir / "TOVA.CNF").c_str(), &st), 0);
  EXPECT_TRUE(HoldsALock(reader, st.st_ino));
  ::kill(reader, SIGKILL);
  ::waitpid(reader, nullptr, 0);
}

TEST(SettingsLock, AKilledHolderLeavesNothingThatBlocksTheNextSave) {
  TempDir dir;
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    SettingsLock lock(test::Disk(), dir.path(), 1s);
    const char held = lock.acquired() ? 'y' : 'n';
    if (::write(ready[1], &held, 1) != 1) ::_exit(1);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char held = 0;
  ASSERT_EQ(::read(ready[0], &held, 1), 1);
  ::close(ready[0]);
  EXPECT_EQ(held, 'y');
  EXPECT_EQ(SaveSettings(test::Disk(), Table("Mine"), dir.path(), kShortWait).error,
            kSettingsInUse);
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  EXPECT_TRUE(SaveSettings(test::Disk(), Table("Mine"), dir.path(), kShortWait).ok());
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"TOVA.CNF"}) << "no lock file, ever";
}

// While there is no file yet the lock is the directory's, the one a temporary file is made
// under too: the save that creates the file takes that as its own rather than waiting on it,
// and so still clears away a leftover of a killed writer.
TEST(SettingsLock, TheSaveThatCreatesTheFileClearsAwayALeftover) {
  TempDir dir;
  for (auto& [name, write] : Writers(dir.path())) {
    if (name == "reset") continue;
    fs::remove(dir.path() / "TOVA.CNF");
    WriteFile(dir.path() / "TOVA.CNF.new.99999.0", "half a file");
    EXPECT_EQ(write(), 0) << name;
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"TOVA.CNF"}) << name;
  }
}

}  // namespace
}  // namespace tova
