// The writers' lock of TOVA.CNF: a writer waits a bounded time for another and then says so,
// and nothing a writer leaves behind, however it ends, blocks the next one.
#include "settings/settings_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "settings/settings_file.h"
#include "settings/settings_merge.h"
#include "settings/settings_update.h"
#include "support/child_run.h"
#include "support/temp_dir.h"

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
      {"save", [dir] { return SaveSettings(Table("Mine"), dir, kShortWait).error; }},
      {"merged save",
       [dir] {
         Settings table = Table("Mine");
         SharedSettingsFile shared{Table("Theirs"), kShortWait};
         return SaveChangedSettings(table, shared, dir).error;
       }},
      {"reset", [dir] { return ResetSettings(dir, kShortWait).error; }},
      {"set",
       [dir] {
         const SlotValue v{1, "Mine"};
         return SetSettings(dir, {&v, 1}, kShortWait).failure.error;
       }},
  };
}

// The lock held on the directory, as every writer takes it, or on the file alone, as a writer
// takes it that may not read the directory: either way each writer waits, gives up, and
// leaves the file as it was.
TEST(SettingsLock, EveryWriterGivesUpInBoundedTimeWhileAnotherHoldsTheLock) {
  TempDir dir;
  const std::string theirs = SettingsFileBytes(Table("Theirs"));
  WriteFile(dir / "TOVA.CNF", theirs);
  for (const fs::path& locked : {dir.path(), dir / "TOVA.CNF"}) {
    HeldFlock held(locked);
    ASSERT_TRUE(held.held()) << locked;
    for (const auto& [name, write] : Writers(dir.path())) {
      const auto start = std::chrono::steady_clock::now();
      EXPECT_EQ(write(), kSettingsInUse) << name << " with " << locked;
      const auto waited = std::chrono::steady_clock::now() - start;
      EXPECT_GE(waited, kShortWait) << name << ": it waits before giving up";
      EXPECT_LT(waited, 5s) << name << ": and not much longer";
      EXPECT_EQ(ReadFile(dir / "TOVA.CNF"), theirs) << name;
    }
  }
  EXPECT_TRUE(SaveSettings(Table("Mine"), dir.path(), kShortWait).ok()) << "released";
}

TEST(SettingsLock, AKilledHolderLeavesNothingThatBlocksTheNextSave) {
  TempDir dir;
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  ASSERT_GE(holder, 0);
  if (holder == 0) {
    SettingsLock lock(dir.path(), 1s);
    const char held = lock.acquired() ? 'y' : 'n';
    if (::write(ready[1], &held, 1) != 1) ::_exit(1);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char held = 0;
  ASSERT_EQ(::read(ready[0], &held, 1), 1);
  ::close(ready[0]);
  EXPECT_EQ(held, 'y');
  EXPECT_EQ(SaveSettings(Table("Mine"), dir.path(), kShortWait).error, kSettingsInUse);
  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  EXPECT_TRUE(SaveSettings(Table("Mine"), dir.path(), kShortWait).ok());
  EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"TOVA.CNF"}) << "no lock file, ever";
}

// A writer that may not open the directory for reading locks the file: a lock on it makes
// that writer wait too. As root the writer is a child that has dropped to another user.
TEST(SettingsLock, AWriterThatCannotReadTheDirectoryLocksTheFile) {
  TempDir dir;
  WriteFile(dir / "TOVA.CNF", SettingsFileBytes(Table("Theirs")));
  fs::permissions(dir / "TOVA.CNF", fs::perms::owner_read | fs::perms::owner_write |
                                        fs::perms::others_read | fs::perms::others_write);
  // Others (and, not being root, the owner) may enter and write but not list it.
  fs::permissions(dir.path(), fs::perms::owner_write | fs::perms::owner_exec |
                                  fs::perms::others_write | fs::perms::others_exec);
  const auto save = [&] {
    const int fd = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
      ::close(fd);
      return std::string("the directory opened: nothing to test");
    }
    return std::to_string(SaveSettings(Table("Mine"), dir.path(), kShortWait).error);
  };
  HeldFlock held(dir / "TOVA.CNF");
  ASSERT_TRUE(held.held());
  EXPECT_EQ(test::RunInChild(save, /*asNobody=*/true), std::to_string(kSettingsInUse));
  EXPECT_EQ(ReadFile(dir / "TOVA.CNF"), SettingsFileBytes(Table("Theirs")));
  held.Release();
  EXPECT_EQ(test::RunInChild(save, /*asNobody=*/true), "0");
  EXPECT_EQ(ReadFile(dir / "TOVA.CNF"), SettingsFileBytes(Table("Mine")));
}

}  // namespace
}  // namespace tova
