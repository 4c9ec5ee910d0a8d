#include "windows/windows_open_file.h"

#include <algorithm>
#include <filesystem>

#include "status/error_code.h"
#include "windows/temporary_names.h"
#include "windows/windows_errors.h"

namespace tova {
namespace {

// The lock's range: past the end of any file the program writes.
constexpr DWORD kLockOffsetHigh = 0x7FFFFFFF;
constexpr DWORD kLockOffsetLow = 0;

// Between 1601 and 1970, in the 100 ns steps of a FILETIME.
constexpr std::int64_t kEpochSteps = 116444736000000000LL;

FileTime FileTimeOf(const FILETIME& ft) {
  const std::int64_t steps =
      (static_cast<std::int64_t>(ft.dwHighDateTime) << 32 | ft.dwLowDateTime) - kEpochSteps;
  return {steps / 10000000, (steps % 10000000) * 100};
}

FILETIME WindowsTimeOf(const FileTime& t) {
  const std::int64_t steps = t.seconds * 10000000 + t.nanoseconds / 100 + kEpochSteps;
  return {static_cast<DWORD>(steps & 0xFFFFFFFF), static_cast<DWORD>(steps >> 32)};
}

DWORD Chunk(std::size_t n) {
  return static_cast<DWORD>(std::min<std::size_t>(n, 1 << 30));
}

OVERLAPPED At(std::uint64_t at) {
  OVERLAPPED o = {};
  o.Offset = static_cast<DWORD>(at & 0xFFFFFFFF);
  o.OffsetHigh = static_cast<DWORD>(at >> 32);
  return o;
}

// The end of the file is a read of nothing, not a failure.
Status ReadFailure() {
  return GetLastError() == ERROR_HANDLE_EOF ? Status{} : LastErrorStatus();
}

}  // namespace

// Only a reparse point that names another file is a link: a symbolic link or a junction. The
// others are how a file system keeps an ordinary file (a synced folder's file kept in the cloud
// until it is read, a deduplicated file) and are opened as the file itself. Where the tag cannot
// be read every reparse point is taken for a link, which is refused rather than written through.
bool IsLink(HANDLE h, DWORD attributes) {
  if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return false;
  FILE_ATTRIBUTE_TAG_INFO tag;
  if (!GetFileInformationByHandleEx(h, FileAttributeTagInfo, &tag, sizeof tag)) return true;
  return IsReparseTagNameSurrogate(tag.ReparseTag);
}

Status InfoOf(HANDLE h, FileInfo& out) {
  BY_HANDLE_FILE_INFORMATION i;
  if (!GetFileInformationByHandle(h, &i)) return LastErrorStatus();
  out = FileInfo{};
  if (IsLink(h, i.dwFileAttributes))
    out.kind = FileKind::kLink;
  else if (i.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
    out.kind = FileKind::kDirectory;
  else
    out.kind = GetFileType(h) == FILE_TYPE_DISK ? FileKind::kFile : FileKind::kOther;
  out.size = static_cast<std::uint64_t>(i.nFileSizeHigh) << 32 | i.nFileSizeLow;
  out.links = i.nNumberOfLinks;
  out.writeProtected = (i.dwFileAttributes & FILE_ATTRIBUTE_READONLY) != 0;
  out.modified = FileTimeOf(i.ftLastWriteTime);
  // Windows keeps who may do what in the file's security, which a new file in the same folder
  // inherits; what is carried over to a replacement are the attributes the user set.
  out.owner.permissions =
      i.dwFileAttributes & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                            FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
  out.device = i.dwVolumeSerialNumber;
  out.node = static_cast<std::uint64_t>(i.nFileIndexHigh) << 32 | i.nFileIndexLow;
  return {};
}

WindowsOpenFile::~WindowsOpenFile() {
  CloseHandle(h_);
  if (temporary_) ForgetTemporaryName(path_);
}

Status WindowsOpenFile::Read(std::span<char> into, std::size_t& got) {
  DWORD n = 0;
  got = 0;
  if (!ReadFile(h_, into.data(), Chunk(into.size()), &n, nullptr)) return ReadFailure();
  got = n;
  return {};
}

Status WindowsOpenFile::ReadAt(std::uint64_t at, std::span<char> into, std::size_t& got) {
  OVERLAPPED where = At(at);
  DWORD n = 0;
  got = 0;
  if (!ReadFile(h_, into.data(), Chunk(into.size()), &n, &where)) return ReadFailure();
  got = n;
  return {};
}

Status WindowsOpenFile::Truncate(std::uint64_t length) {
  FILE_END_OF_FILE_INFO end{};
  end.EndOfFile.QuadPart = static_cast<LONGLONG>(length);
  if (!SetFileInformationByHandle(h_, FileEndOfFileInfo, &end, sizeof end))
    return LastErrorStatus();
  return {};
}

Status WindowsOpenFile::Reserve(std::uint64_t at, std::uint64_t length) {
  FileInfo info;
  if (!InfoOf(h_, info).ok() || at + length <= info.size) return {};
  const std::filesystem::path folder = std::filesystem::absolute(path_).parent_path();
  ULARGE_INTEGER free;
  if (!GetDiskFreeSpaceExW(folder.c_str(), &free, nullptr, nullptr)) return {};
  return free.QuadPart < at + length - info.size ? Status(err::kDiskFull) : Status{};
}

Status WindowsOpenFile::SetModified(const FileTime& when) {
  const FILETIME ft = WindowsTimeOf(when);
  return SetFileTime(h_, nullptr, nullptr, &ft) ? Status{} : LastErrorStatus();
}

Status WindowsOpenFile::Flush() {
  FileInfo info;
  // A folder's names are the file system's journal's to keep: there is no flush of them.
  if (InfoOf(h_, info).ok() && info.kind == FileKind::kDirectory) return {};
  return FlushFileBuffers(h_) ? Status{} : LastErrorStatus();
}

Status WindowsOpenFile::TryLock() {
  OVERLAPPED range = {};
  range.Offset = kLockOffsetLow;
  range.OffsetHigh = kLockOffsetHigh;
  if (LockFileEx(h_, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &range))
    return {};
  const DWORD e = GetLastError();
  if (e == ERROR_LOCK_VIOLATION || e == ERROR_IO_PENDING) return Status(err::kWouldBlock);
  return Status(ErrorCodeOf(e));
}

void WindowsOpenFile::TakeOwnerOf(const FileInfo& old) {
  if (old.owner.permissions == 0) return;
  FILE_BASIC_INFO basic{};
  if (!GetFileInformationByHandleEx(h_, FileBasicInfo, &basic, sizeof basic)) return;
  basic.FileAttributes |= old.owner.permissions;
  SetFileInformationByHandle(h_, FileBasicInfo, &basic, sizeof basic);
}

std::uint64_t WindowsOpenFile::Offset() const {
  LARGE_INTEGER zero{}, at{};
  SetFilePointerEx(h_, zero, &at, FILE_CURRENT);
  return static_cast<std::uint64_t>(at.QuadPart);
}

Status WriteAllTo(HANDLE h, std::string_view bytes, const std::uint64_t* at) {
  std::uint64_t offset = at ? *at : 0;
  while (!bytes.empty()) {
    OVERLAPPED where = At(offset);
    DWORD n = 0;
    if (!WriteFile(h, bytes.data(), Chunk(bytes.size()), &n, at ? &where : nullptr))
      return LastErrorStatus();
    if (n == 0) return Status(err::kDiskFull);
    bytes.remove_prefix(n);
    offset += n;
  }
  return {};
}

}  // namespace tova
