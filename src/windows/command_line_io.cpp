// The script options' calls on Windows: UTF-8 to a file or a pipe, UTF-16 through
// WriteConsoleW to a console (whose code page is then of no account).
#include "platform/command_line_io.h"

#include <windows.h>

#include "platform/term_caps.h"
#include "status/error_code.h"
#include "windows/wide_text.h"
#include "windows/windows_errors.h"
#include "windows/windows_open_file.h"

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
  return WriteAllTo(h, text);
}

// glibc's words for the program's codes, so that a message reads the same on either system.
struct CodeWords {
  int code;
  const char* words;
};
constexpr CodeWords kCodeWords[] = {
    {err::kNotPermitted, "Operation not permitted"},
    {err::kNoEntry, "No such file or directory"},
    {err::kInterrupted, "Interrupted system call"},
    {err::kDeviceError, "Input/output error"},
    {err::kNoDeviceAddress, "No such device or address"},
    {err::kBadHandle, "Bad file descriptor"},
    {err::kWouldBlock, "Resource temporarily unavailable"},
    {err::kOutOfMemory, "Cannot allocate memory"},
    {err::kAccessDenied, "Permission denied"},
    {err::kBusy, "Device or resource busy"},
    {err::kExists, "File exists"},
    {err::kNoDevice, "No such device"},
    {err::kNotADirectory, "Not a directory"},
    {err::kIsADirectory, "Is a directory"},
    {err::kInvalid, "Invalid argument"},
    {err::kTooManyOpenInSystem, "Too many open files in system"},
    {err::kTooManyOpen, "Too many open files"},
    {err::kFileBusy, "Text file busy"},
    {err::kFileTooLarge, "File too large"},
    {err::kDiskFull, "No space left on device"},
    {err::kReadOnlyDisk, "Read-only file system"},
    {err::kTooManyLinks, "Too many links"},
    {err::kBrokenPipe, "Broken pipe"},
    {err::kNameTooLong, "File name too long"},
    {err::kNoLocks, "No locks available"},
    {err::kLinkLoop, "Too many levels of symbolic links"},
    {err::kTimedOut, "Connection timed out"},
    {err::kQuotaExceeded, "Disk quota exceeded"},
    {err::kNoMedium, "No medium found"},
};

}  // namespace

std::string ErrorText(int code) {
  for (const CodeWords& w : kCodeWords)
    if (w.code == code) return w.words;
  // A Windows error the program has no code for: the system's own words.
  wchar_t* text = nullptr;
  const DWORD n = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring words = n > 0 && text ? std::wstring(text, n) : L"";
  if (text) LocalFree(text);
  while (!words.empty() && (words.back() == L'\r' || words.back() == L'\n' || words.back() == L'.'))
    words.pop_back();
  return words.empty() ? "Unknown error " + std::to_string(code) : Narrow(words);
}

Status ReadStandardInput(std::string& text, size_t limit) {
  HANDLE h = GetStdHandle(STD_INPUT_HANDLE);
  if (h == nullptr || h == INVALID_HANDLE_VALUE) return Status(err::kBadHandle);
  char buffer[65536];
  for (;;) {
    DWORD got = 0;
    if (!ReadFile(h, buffer, sizeof buffer, &got, nullptr)) {
      // The writer of a pipe closing it is its end.
      if (GetLastError() == ERROR_BROKEN_PIPE) return {};
      return LastErrorStatus();
    }
    if (got == 0) return {};
    if (text.size() + got > limit) return Status(err::kFileTooLarge);
    text.append(buffer, got);
  }
}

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
