// Takes a lock, says "locked" on its standard output and holds the lock until its standard
// input ends or it is killed: the other process of the lock's tests. Given a file, the lock of
// that open file; given "--writers" and a folder, the lock a writer of the folder's TOVA.CNF
// takes, as a second copy of the program saving there holds it.
#include <windows.h>

#include <chrono>
#include <memory>
#include <string_view>

#include "settings/settings_lock.h"
#include "windows/windows_file_system.h"

namespace {

bool Lock(tova::WindowsFileSystem& fs, int argc, wchar_t** argv, tova::File& file,
          std::unique_ptr<tova::SettingsLock>& writers) {
  if (argc == 3 && std::wstring_view(argv[1]) == L"--writers") {
    writers = std::make_unique<tova::SettingsLock>(fs, argv[2], std::chrono::milliseconds(0));
    return writers->acquired();
  }
  return argc == 2 && fs.Open(argv[1], tova::OpenMode::kRead, file).ok() && file->TryLock().ok();
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  tova::WindowsFileSystem fs;
  tova::File file;
  std::unique_ptr<tova::SettingsLock> writers;
  if (!Lock(fs, argc, argv, file, writers)) return 3;
  DWORD n = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), "locked\n", 7, &n, nullptr);
  char c;
  while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), &c, 1, &n, nullptr) && n > 0) {
  }
  return 0;
}
