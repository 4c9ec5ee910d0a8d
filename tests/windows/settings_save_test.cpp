// The settings file's rules (settings/, files/) on the Windows file system.
#include <gtest/gtest.h>
#include <windows.h>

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

Settings Changed(const char* name) {
  Settings s;
  LoadDefaults(s);
  s[9] = name;
  return s;
}

// Only TOVA.CNF is left in the folder: no temporary file of a save.
std::vector<std::string> Names(const fs::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  return names;
}

TEST(WindowsSettingsSave, ASaveWhileAnotherProgramHasTheFileOpenIsRewrittenInPlace) {
  TempDir dir;
  WindowsFileSystem files;
  ASSERT_TRUE(SaveSettings(files, Changed("first"), dir.path()).ok());
  // An editor, a viewer or a virus scanner with the file open: the rename is refused.
  HANDLE reader = CreateFileW((dir / kSettingsFileName).c_str(), GENERIC_READ,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  const Status saved = SaveSettings(files, Changed("second"), dir.path());
  CloseHandle(reader);
  ASSERT_TRUE(saved.ok()) << saved.error << " " << saved.reason;
  EXPECT_EQ(ReadFile(dir / kSettingsFileName), SettingsFileBytes(Changed("second")));
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{kSettingsFileName});
}

TEST(WindowsSettingsSave, AWriterInAnotherProcessHoldsTheSaveOffUntilItEnds) {
  TempDir dir;
  WindowsFileSystem files;
  ASSERT_TRUE(SaveSettings(files, Changed("first"), dir.path()).ok());
  test::LockHolder holder(dir / kSettingsFileName);
  ASSERT_TRUE(holder.holding());

  const Status held =
      SaveSettings(files, Changed("second"), dir.path(), std::chrono::milliseconds(300));
  EXPECT_FALSE(held.ok());
  EXPECT_EQ(ReadFile(dir / kSettingsFileName), SettingsFileBytes(Changed("first")));
  holder.Kill();
  EXPECT_TRUE(SaveSettings(files, Changed("second"), dir.path()).ok());
  EXPECT_EQ(ReadFile(dir / kSettingsFileName), SettingsFileBytes(Changed("second")));
}

}  // namespace
}  // namespace tova
