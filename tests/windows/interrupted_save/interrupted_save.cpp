// Begins a save as the program does (a temporary file beside the target, written, not yet
// renamed), with the program's action for a console event in place, says "writing" and waits
// for a key: a Ctrl-C or the window closing meanwhile must leave no temporary file behind.
#include <windows.h>

#include "platform/fatal_signals.h"
#include "windows/windows_file_system.h"

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  tova::AddFatalSignalAction(tova::RemoveOpenTemporaryFiles);
  tova::WindowsFileSystem fs;
  tova::File temp;
  if (!fs.CreateTemporary(argv[1], temp).ok() || !temp->Write("half a save").ok()) return 3;
  DWORD n = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), "writing\r\n", 9, &n, nullptr);
  char c;
  ReadFile(GetStdHandle(STD_INPUT_HANDLE), &c, 1, &n, nullptr);
  return 0;
}
