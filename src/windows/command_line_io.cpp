// The script options' calls on Windows: UTF-8 to a file or a pipe, UTF-16 through
// WriteConsoleW to a console (whose code page is then of no account).
#include "platform/command_line_io.h"

#include <windows.h>

#include <cerrno>

#include "platform/term_caps.h"
#include "windows/wide_text.h"

namespace tova {
namespace {

int WriteStandard(DWORD which, std::string_view text) {
  HANDLE h = GetStdHandle(which);
  if (h == nullptr || h == INVALID_HANDLE_VALUE) return EBADF;
  DWORD mode = 0;
  if (GetConsoleMode(h, &mode)) {
    std::wstring wide = Widen(text);
    std::wstring_view rest = wide;
    while (!rest.empty()) {
      DWORD written = 0;
      if (!WriteConsoleW(h, rest.data(), static_cast<DWORD>(rest.size()), &written, nullptr) ||
          written == 0)
        return EIO;
      rest.remove_prefix(written);
    }
    return 0;
  }
  while (!text.empty()) {
    DWORD written = 0;
    if (!WriteFile(h, text.data(), static_cast<DWORD>(text.size()), &written, nullptr))
      return GetLastError() == ERROR_NO_DATA || GetLastError() == ERROR_BROKEN_PIPE ? EPIPE : EIO;
    if (written == 0) return ENOSPC;
    text.remove_prefix(written);
  }
  return 0;
}

}  // namespace

// The arguments reach the options as UTF-8 (wmain's UTF-16 turned), and the output is written
// as UTF-8 or UTF-16: whatever the console's code page.
bool LocaleTakesUtf8() {
  return true;
}

int DirectoryEntryError(const std::filesystem::path& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD e = GetLastError();
    return e == ERROR_ACCESS_DENIED ? EACCES : ENOENT;
  }
  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) return ENOTDIR;
  return 0;
}

int WriteStandardOutput(std::string_view text) {
  return WriteStandard(STD_OUTPUT_HANDLE, text);
}

int WriteStandardError(std::string_view text) {
  return WriteStandard(STD_ERROR_HANDLE, text);
}

}  // namespace tova
