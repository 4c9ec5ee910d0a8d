// The settings file's rules (settings/, files/) on the Windows file system.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>

#include "lock_holder.h"
#include "settings/settings.h"
#include "settings/settings_file.h"
#include "testkit/temp_dir.h"
#include "windows/windows_file_system.h"

namespace tova {
namespace {

using test::ReadFile;
using test::TempDir;
namespace fs = std::filesystem;

constexpr const char* kLockName = "TOVA.CNF.LCK";

Settings Changed(const char* name) {
  Settings s;
  LoadDefaults(s);
  s[9] = name;
  return s;
}

// What a save leaves in the folder: TOVA.CNF and the writers' lock file, no temporary file.
std::vector<std::string> Names(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

const std::vector<std::string> kSaved{kSettingsFileName, kLockName};

// Which file stands at the name (the volume's file index).
std::uint64_t FileIndex(const fs::path& path) {
  FileInfo info;
  WindowsFileSystem files;
  return files.Stat(path, info).ok() ? info.node : 0;
}

HANDLE OpenAsAnotherProgram(const fs::path& path, DWORD share) {
  return CreateFileW(path.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, 0, nullptr);
}

std::string ReadAll(HANDLE h) {
  char buf[4096];
  DWORD got = 0;
  SetFilePointer(h, 0, nullptr, FILE_BEGIN);
  return ::ReadFile(h, buf, sizeof buf, &got, nullptr) ? std::string(buf, got) : "(unread)";
}

// The save of an existing file is a rename: the writers' lock is a file of its own, and the
// program's reads of TOVA.CNF are closed by then, so no handle of ours keeps the system from
// replacing the file.
TEST(WindowsSettingsSave, ASaveOfAnExistingFileIsARenameOverIt) {
  TempDir dir;
  WindowsFileSystem files;
  ASSERT_TRUE(SaveSettings(files, Changed("first"), dir.path()).ok());
  const std::uint64_t before = FileIndex(dir / kSettingsFileName);
  ASSERT_TRUE(SaveSettings(files, Changed("second"), dir.path()).ok());
  EXPECT_NE(FileIndex(dir / kSettingsFileName), before);
  EXPECT_EQ(ReadFile(dir / kSettingsFileName), SettingsFileBytes(Changed("second")));
  EXPECT_EQ(Names(dir.path()), kSaved);
  EXPECT_TRUE(GetFileAttributesW((dir / kLockName).c_str()) & FILE_ATTRIBUTE_HIDDEN);
}

// A reader that shares delete: where the system renames over an open file, the reader keeps
// the old file whole; where it refuses (wine, older systems), the file is rewritten in place.
// Either way the name holds the new content and the reader never sees a mix.
TEST(WindowsSettingsSave, AReaderSharingDeleteKeepsTheOldFileOrTheFileIsRewrittenInPlace) {
  TempDir dir;
  WindowsFileSystem files;
  ASSERT_TRUE(SaveSettings(files, Changed("first"), dir.path()).ok());
  const std::uint64_t before = FileIndex(dir / kSettingsFileName);
  HANDLE reader = OpenAsAnotherProgram(dir / kSettingsFileName,
                                       FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  const Status saved = SaveSettings(files, Changed("second"), dir.path());
  const std::string seen = ReadAll(reader);
  const bool renamed = FileIndex(dir / kSettingsFileName) != before;
  CloseHandle(reader);
  ASSERT_TRUE(saved.ok()) << saved.error << " " << saved.reason;
  EXPECT_EQ(seen, SettingsFileBytes(Changed(renamed ? "first" : "second")));
  EXPECT_EQ(ReadFile(dir / kSettingsFileName), SettingsFileBytes(Changed("second")));
  EXPECT_EQ(Names(dir.path()), kSaved);
}

// An editor or a virus scanner with the file open and not sharing delete: no system renames
// over it, so the file is rewritten in place.
TEST(WindowsSettingsSave, ASaveWhileAnotherProgramHasTheFileOpenIsRewrittenInPlace) {
  TempDir dir;
  WindowsFileSystem files;
  ASSERT_TRUE(SaveSettings(files, Changed("first"), dir.path()).ok());
  const std::uint64_t before = FileIndex(dir / kSettingsFileName);
  HANDLE reader = OpenAsAnotherProgram(dir / kSettingsFileName, FILE_SHARE_READ | FILE_SHARE_WRITE);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  const Status saved = SaveSettings(files, Changed("second"), dir.path());
  CloseHandle(reader);
  ASSERT_TRUE(saved.ok()) << saved.error << " " << saved.reason;
  EXPECT_EQ(FileIndex(dir / kSettingsFileName), before);
  EXPECT_EQ(ReadFile(dir / kSettingsFileName), SettingsFileBytes(Changed("second")));
  EXPECT_EQ(Names(dir.path()), kSaved);
}

// A second copy of the program holding the writers' lock holds a save off; killed, it leaves
// its lock file behind, which does not keep the next save from being a rename.
TEST(WindowsSettingsSave, AWriterInAnotherProcessHoldsTheSaveOffUntilItEnds) {
  TempDir dir;
  WindowsFileSystem files;
  ASSERT_TRUE(SaveSettings(files, Changed("first"), dir.path()).ok());
  test::LockHolder holder(dir.path(), test::LockHolder::Kind::kWriters);
  ASSERT_TRUE(holder.holding());

  const Status held =
      SaveSettings(files, Changed("second"), dir.path(), std::chrono::milliseconds(300));
  EXPECT_EQ(held.error, err::kWouldBlock);
  EXPECT_EQ(ReadFile(dir / kSettingsFileName), SettingsFileBytes(Changed("first")));
  holder.Kill();
  const std::uint64_t before = FileIndex(dir / kSettingsFileName);
  EXPECT_TRUE(SaveSettings(files, Changed("second"), dir.path()).ok());
  EXPECT_EQ(ReadFile(dir / kSettingsFileName), SettingsFileBytes(Changed("second")));
  EXPECT_NE(FileIndex(dir / kSettingsFileName), before);
  EXPECT_EQ(Names(dir.path()), kSaved);
}

// Whatever stands at the lock file's name, its presence blocks no save. A folder there cannot
// be locked, and the writers go back to the lock of TOVA.CNF itself (the save then goes in
// place where the system refuses the rename).
TEST(WindowsSettingsSave, WhatStandsAtTheLockFilesNameNeverBlocksASave) {
  struct Case {
    const char* what;
    const char* bytes;  // null: a folder
    DWORD attributes;
  };
  const Case cases[] = {
      {"empty", "", FILE_ATTRIBUTE_NORMAL},
      {"with bytes", "someone's words\r\n", FILE_ATTRIBUTE_NORMAL},
      {"read-only", "x", FILE_ATTRIBUTE_READONLY},
      {"a folder", nullptr, FILE_ATTRIBUTE_DIRECTORY},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    WindowsFileSystem files;
    const fs::path lock = dir / kLockName;
    if (c.bytes) {
      test::WriteFile(lock, c.bytes);
      SetFileAttributesW(lock.c_str(), c.attributes);
    } else {
      fs::create_directory(lock);
    }
    ASSERT_TRUE(SaveSettings(files, Changed("first"), dir.path()).ok());
    const std::uint64_t before = FileIndex(dir / kSettingsFileName);
    EXPECT_TRUE(SaveSettings(files, Changed("second"), dir.path()).ok());
    EXPECT_EQ(ReadFile(dir / kSettingsFileName), SettingsFileBytes(Changed("second")));
    if (c.bytes) {
      EXPECT_NE(FileIndex(dir / kSettingsFileName), before);
      EXPECT_EQ(ReadFile(lock), c.bytes);
    }
    EXPECT_EQ(Names(dir.path()), kSaved);
    SetFileAttributesW(lock.c_str(), FILE_ATTRIBUTE_NORMAL);
  }
}

}  // namespace
}  // namespace tova
