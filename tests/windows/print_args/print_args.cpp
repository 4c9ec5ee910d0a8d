// Writes its arguments after the first, one a line in UTF-8, to the file the first names, and
// ends with status 7: what a started program was given, seen from inside it.
#include <windows.h>

#include <string>

int wmain(int argc, wchar_t** argv) {
  if (argc < 2) return 2;
  std::string out;
  for (int i = 2; i < argc; ++i) {
    std::wstring arg = argv[i];
    int n = WideCharToMultiByte(CP_UTF8, 0, arg.c_str(), static_cast<int>(arg.size()), nullptr, 0,
                                nullptr, nullptr);
    std::string utf8(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_UTF8, 0, arg.c_str(), static_cast<int>(arg.size()), utf8.data(), n,
                        nullptr, nullptr);
    out += utf8 + "\n";
  }
  HANDLE f = CreateFileW(argv[1], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  if (f == INVALID_HANDLE_VALUE) return 3;
  DWORD written = 0;
  WriteFile(f, out.data(), static_cast<DWORD>(out.size()), &written, nullptr);
  CloseHandle(f);
  return 7;
}
