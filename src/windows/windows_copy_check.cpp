/*
 * Compares a finished copy with its source chunk by chunk, reading the copy past the cache and the
 * source through its open file. The first difference or failure ends the loop, and the buffer and
 * handle are released after it.
 */
#include "windows/windows_copy_check.h"

#include <windows.h>

#include <cstring>
#include <vector>

#include "status/error_code.h"
#include "windows/windows_errors.h"
#include "windows/windows_open_file.h"

namespace tova {
namespace {

constexpr DWORD kCheckChunk = 1 << 20;  // a multiple of every sector size

Status Unreadable() {
  return Status::Because("COPY UNREADABLE", ErrorCodeOf(GetLastError()));
}

}  // namespace

Status WindowsCopyCheck::Finish() {
  FileInfo info;
  if (Status s = source_.Info(info); !s.ok()) return s;
  HANDLE copy = CreateFileW(copy_.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                            FILE_FLAG_NO_BUFFERING, nullptr);
  if (copy == INVALID_HANDLE_VALUE) return Unreadable();
  // VirtualAlloc gives page-aligned memory, which a vector does not promise.
  void* aligned = VirtualAlloc(nullptr, kCheckChunk, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  if (!aligned) {
    CloseHandle(copy);
    return Status(err::kOutOfMemory);
  }
  std::vector<char> original(kCheckChunk);
  Status result;
  std::uint64_t at = 0;
  for (;;) {
    DWORD got = 0;
    // An unbuffered read at the end may fail with ERROR_HANDLE_EOF; got is then 0, which counts as
    // the end.
    if (!ReadFile(copy, aligned, kCheckChunk, &got, nullptr) &&
        GetLastError() != ERROR_HANDLE_EOF) {
      result = Unreadable();
      break;
    }
    std::size_t want = 0;
    if (Status s = source_.ReadAt(at, original, want); !s.ok()) {
      result = s;
      break;
    }
    if (got != want || std::memcmp(aligned, original.data(), got) != 0) {
      result = Status::Because("COPY DIFFERS");
      break;
    }
    if (got == 0) break;
    at += got;
  }
  // A matching 1.5 MiB copy reads as 1048576, 524288 and 0 bytes, so at ends at 1572864, which
  // must equal the size taken before the loop.
  if (result.ok() && at != info.size) result = Status::Because("COPY DIFFERS");
  VirtualFree(aligned, 0, MEM_RELEASE);
  CloseHandle(copy);
  return result;
}

}  // namespace tova
