// Saving TOVA.CNF where the ordinary replacement by rename cannot stand or would change what
// the name means: a directory that takes no new files, other names of the file, another
// user's file, a link to a file not made yet.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "settings/settings_file.h"
#include "support/closed_directory.h"
#include "testkit/disk.h"
#include "testkit/temp_dir.h"

namespace tova {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

struct stat StatOf(const fs::path& path) {
  struct stat st {};
  ::lstat(path.c_str(), &st);
  return st;
}

size_t Entries(const fs::path& dir) {
  size_t n = 0;
  for ([[maybe_unused]] auto& e : fs::directory_iterator(dir)) ++n;
  return n;
}

Settings Changed(const char* slot1) {
  Settings s;
  LoadDefaults(s);
  s[1] = slot1;
  return s;
}

// A longer content, then a shorter one: the rewrite in place leaves no tail of the old file.
TEST(SettingsSave, ADirectoryThatTakesNoNewFileGetsTheFileRewrittenInPlace) {
  TempDir dir;
  WriteFile(dir / "TOVA.CNF", std::string(5000, 'x'));
  const ino_t inode = StatOf(dir / "TOVA.CNF").st_ino;
  test::ClosedDirectory closed(dir.path());
  if (!closed.closed()) GTEST_SKIP() << "this file system cannot close a directory to root";
  for (const char* value : {"A much longer first value than the default", "Short"}) {
    const Settings s = Changed(value);
    ASSERT_TRUE(SaveSettings(test::Disk(), s, dir.path()).ok()) << value;
    EXPECT_EQ(ReadFile(dir / "TOVA.CNF"), SettingsFileBytes(s));
  }
  EXPECT_EQ(StatOf(dir / "TOVA.CNF").st_ino, inode);
  EXPECT_EQ(Entries(dir.path()), 1u);
}

TEST(SettingsSave, AFileWithOtherNamesKeepsThem) {
  TempDir dir;
  WriteFile(dir / "TOVA.CNF", "old");
  fs::create_hard_link(dir / "TOVA.CNF", dir / "SHARED.CNF");
  const Settings s = Changed("Linked");
  ASSERT_TRUE(SaveSettings(test::Disk(), s, dir.path()).ok());
  EXPECT_EQ(ReadFile(dir / "SHARED.CNF"), SettingsFileBytes(s));
  EXPECT_EQ(StatOf(dir / "TOVA.CNF").st_nlink, 2u);
}

TEST(SettingsSave, AnotherUsersFileKeepsItsOwnerGroupAndPermissions) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can save a file that another user owns";
  TempDir dir;
  WriteFile(dir / "TOVA.CNF", "old");
  ASSERT_EQ(::chown((dir / "TOVA.CNF").c_str(), 1234, 5678), 0);
  ASSERT_EQ(::chmod((dir / "TOVA.CNF").c_str(), 0640), 0);
  ASSERT_TRUE(SaveSettings(test::Disk(), Changed("Theirs"), dir.path()).ok());
  const struct stat st = StatOf(dir / "TOVA.CNF");
  EXPECT_EQ(st.st_uid, 1234u);
  EXPECT_EQ(st.st_gid, 5678u);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST(SettingsSave, ALinkToAMissingFileGetsItsFileCreatedAndStays) {
  TempDir dir;
  fs::create_directory(dir / "real");
  fs::create_symlink("real/settings.cnf", dir / "TOVA.CNF");
  const Settings s = Changed("Linked");
  ASSERT_TRUE(SaveSettings(test::Disk(), s, dir.path()).ok());
  EXPECT_TRUE(fs::is_symlink(dir / "TOVA.CNF"));
  EXPECT_EQ(ReadFile(dir / "real" / "settings.cnf"), SettingsFileBytes(s));
  EXPECT_EQ(Entries(dir / "real"), 1u);

  fs::remove(dir / "TOVA.CNF");
  fs::create_symlink("TOVA.CNF", dir / "TOVA.CNF");
  EXPECT_EQ(SaveSettings(test::Disk(), s, dir.path()).error, ELOOP) << "a link to itself";
}

// A link to something that is not a file (here a FIFO, standing for /dev/zero) is replaced
// itself; what it points to is left alone.
TEST(SettingsSave, ALinkToADeviceOrFifoIsReplacedItself) {
  TempDir dir;
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
  fs::create_symlink("pipe", dir / "TOVA.CNF");
  const Settings s = Changed("Mine");
  ASSERT_TRUE(SaveSettings(test::Disk(), s, dir.path()).ok());
  EXPECT_TRUE(fs::is_fifo(dir / "pipe"));
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / "TOVA.CNF")));
  EXPECT_EQ(ReadFile(dir / "TOVA.CNF"), SettingsFileBytes(s));
}

// A reset that cannot delete the file says why and leaves it; one with no file to delete is
// no failure.
TEST(SettingsReset, AFileThatCannotBeDeletedStaysAndTheFailureIsReturned) {
  TempDir dir;
  EXPECT_TRUE(ResetSettings(test::Disk(), dir.path()).ok());
  WriteFile(dir / "TOVA.CNF", "old");
  fs::permissions(dir / "TOVA.CNF", fs::perms::owner_read);
  EXPECT_EQ(ResetSettings(test::Disk(), dir.path()).error, EACCES) << "write-protected";
  fs::permissions(dir / "TOVA.CNF", fs::perms::owner_read | fs::perms::owner_write);
  {
    test::ClosedDirectory closed(dir.path());
    if (!closed.closed()) GTEST_SKIP() << "this file system cannot close a directory to root";
    const Status result = ResetSettings(test::Disk(), dir.path());
    EXPECT_TRUE(result.error == EPERM || result.error == EACCES) << result.error;
  }
  EXPECT_EQ(ReadFile(dir / "TOVA.CNF"), "old");
  EXPECT_TRUE(ResetSettings(test::Disk(), dir.path()).ok());
  EXPECT_FALSE(fs::exists(dir / "TOVA.CNF"));
}

}  // namespace
}  // namespace tova
