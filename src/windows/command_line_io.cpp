// The script options' calls on Windows: UTF-8 to a file or a pipe, UTF-16 through
// WriteConsoleW to a console (whose code page is then of no account).
#include "platform/command_line_io.h"

#include <windows.h>

#include "platform/term_caps.h"
#include "status/error_code.h"
#include "windows/wide_text.h"
#include "windows/windows_errors.h"

namespace tova {
namespace {

Status WriteStandard(DWORD which, std::string_view text) {
  HANDLE h = GetStdHandle(which);
  if (h == nullptr || h == INVALID_HANDLE_VALUE) return Status(err::kBadHandle);
  DWORD mode = 0;
  if (GetConsoleMode(h, &mode)) {
    std::wstring wide = Widen(text);
    std::wstring_view rest = wide;
    while (!rest.empty()) {
      DWORD written = 0;
      if (!WriteConsoleW(h, rest.data(), static_cast<DWORD>(rest.size()), &written, nullptr))
        return LastErrorStatus();
      if (written == 0) return Status(err::kDeviceError);
      rest.remove_prefix(written);
    }
    return {};
  }
  while (!text.empty()) {
    DWORD written = 0;
    if (!WriteFile(h, text.data(), static_cast<DWORD>(text.size()), &written, nullptr))
      return LastErrorStatus();
    if (written == 0) return Status(err::kDiskFull);
    text.remove_prefix(written);
  }
  return {};
}

}  // namespace

// The arguments reach the options as UTF-8 (wmain's UTF-16 turned), and the output is written
// as UTF-8 or UTF-16: whatever the console's code page.
bool LocaleTakesUtf8() {
  return true;
}

Status DirectoryEntryError(const std::filesystem::path& path) {
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return LastErrorStatus();
  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) return Status(err::kNotADirectory);
  return {};
}

Status WriteStandardOutput(std::string_view text) {
  return WriteStandard(STD_OUTPUT_HANDLE, text);
}

Status WriteStandardError(std::string_view text) {
  return WriteStandard(STD_ERROR_HANDLE, text);
}

}  // namespace tova
