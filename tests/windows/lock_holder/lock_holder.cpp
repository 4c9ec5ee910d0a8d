// Takes the lock on the file it is given, says "locked" on its standard output and holds the
// lock until its standard input ends or it is killed: the other process of the lock's tests.
#include <windows.h>

#include "windows/windows_file_system.h"

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  tova::WindowsFileSystem fs;
  tova::File file;
  if (!fs.Open(argv[1], tova::OpenMode::kRead, file).ok() || !file->TryLock().ok()) return 3;
  DWORD n = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), "locked\n", 7, &n, nullptr);
  char c;
  while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), &c, 1, &n, nullptr) && n > 0) {
  }
  return 0;
}
