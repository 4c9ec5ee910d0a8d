// The settings file's rules (settings/, files/) on the Windows file system.
#include <gtest/gtest.h>
#include <windows.h>

#include "platform/command_line_quote.h"
#include "settings/settings.h"
#include "settings/settings_file.h"
#include "testkit/temp_dir.h"
#include "windows/wide_text.h"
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
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE readEnd, writeEnd, inRead, inWrite;
  ASSERT_TRUE(CreatePipe(&readEnd, &writeEnd, &inherit, 0));
  ASSERT_TRUE(CreatePipe(&inRead, &inWrite, &inherit, 0));
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(inWrite, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdInput = inRead;
  si.hStdOutput = writeEnd;
  si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  std::wstring line =
      JoinCommandLine({Widen(TOVA_LOCK_HOLDER), (dir / kSettingsFileName).wstring()});
  PROCESS_INFORMATION pi{};
  ASSERT_TRUE(
      CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi));
  CloseHandle(writeEnd);
  CloseHandle(inRead);
  char said[7] = {};
  DWORD got = 0;
  ASSERT_TRUE(::ReadFile(readEnd, said, sizeof said, &got, nullptr));

  const Status held =
      SaveSettings(files, Changed("second"), dir.path(), std::chrono::milliseconds(300));
  EXPECT_FALSE(held.ok());
  EXPECT_EQ(ReadFile(dir / kSettingsFileName), SettingsFileBytes(Changed("first")));
  TerminateProcess(pi.hProcess, 1);
  WaitForSingleObject(pi.hProcess, INFINITE);
  EXPECT_TRUE(SaveSettings(files, Changed("second"), dir.path()).ok());
  EXPECT_EQ(ReadFile(dir / kSettingsFileName), SettingsFileBytes(Changed("second")));
  for (HANDLE h : {readEnd, inWrite, pi.hProcess, pi.hThread}) CloseHandle(h);
}

}  // namespace
}  // namespace tova
