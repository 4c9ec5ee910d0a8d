/*
 * Gathers a directory's names, sizes and local write times through the Windows search calls, then
 * passes the whole formatted listing to output in one call; on an error output is never called.
 */
#include "windows/windows_lister.h"

#include <windows.h>

#include "platform/listing_format.h"
#include "windows/wide_text.h"
#include "windows/windows_errors.h"

namespace tova {
namespace {

ListedEntry EntryOf(const WIN32_FIND_DATAW& found) {
  ListedEntry e;
  e.name = Narrow(found.cFileName);
  e.directory = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  // The cast comes first because shifting a 32-bit DWORD by 32 is undefined; high 1 and low 5 give
  // 4294967301.
  e.size = (static_cast<std::uint64_t>(found.nFileSizeHigh) << 32) | found.nFileSizeLow;
  FILETIME local;
  SYSTEMTIME t;
  // If either conversion fails, the entry is still listed, its date fields left as ListedEntry
  // made them.
  if (FileTimeToLocalFileTime(&found.ftLastWriteTime, &local) && FileTimeToSystemTime(&local, &t)) {
    e.year = t.wYear;
    e.month = t.wMonth;
    e.day = t.wDay;
    e.hour = t.wHour;
    e.minute = t.wMinute;
  }
  return e;
}

}  // namespace

Status WindowsDirectoryLister::List(const std::filesystem::path& dir,
                                    const std::function<void(std::string_view)>& output) {
  std::vector<ListedEntry> entries;
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileExW((dir / L"*").c_str(), FindExInfoBasic, &found,
                                   FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE) {
    // The root of an empty disk has no names at all, not even . and ..
    if (GetLastError() != ERROR_FILE_NOT_FOUND) return LastErrorStatusAt(dir);
  } else {
    do {
      const std::wstring_view name = found.cFileName;
      if (name != L"." && name != L"..") entries.push_back(EntryOf(found));
    } while (FindNextFileW(search, &found));
    // Read before FindClose, which may change the last error; any other ending discards the
    // entries gathered so far.
    const DWORD ended = GetLastError();
    FindClose(search);
    if (ended != ERROR_NO_MORE_FILES) return Status(ErrorCodeOf(ended));
  }
  output(FormatListing(Narrow(dir.wstring()), std::move(entries)));
  return Status{};
}

}  // namespace tova
