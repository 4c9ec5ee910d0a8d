#include "windows/windows_file_system.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

#include "status/error_code.h"
#include "windows/wide_text.h"
#include "windows/windows_errors.h"

namespace tova {
namespace {

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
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

Status InfoOf(HANDLE h, FileInfo& out) {
  BY_HANDLE_FILE_INFORMATION i;
  if (!GetFileInformationByHandle(h, &i)) return LastErrorStatus();
  out = FileInfo{};
  if (i.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)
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

// The names of the temporary files open, for the end of a run by a console event.
std::mutex gTemporaryMutex;
std::vector<std::wstring> gTemporaryNames;

void ForgetTemporary(const std::wstring& name) {
  std::lock_guard<std::mutex> lock(gTemporaryMutex);
  auto at = std::find(gTemporaryNames.begin(), gTemporaryNames.end(), name);
  if (at != gTemporaryNames.end()) gTemporaryNames.erase(at);
}

class WindowsFile : public OpenFile {
 public:
  WindowsFile(HANDLE h, std::wstring path, bool temporary)
      : h_(h), path_(std::move(path)), temporary_(temporary) {}
  ~WindowsFile() override {
    CloseHandle(h_);
    if (temporary_) ForgetTemporary(path_);
  }

  Status Info(FileInfo& out) override { return InfoOf(h_, out); }

  Status Read(std::span<char> into, std::size_t& got) override {
    DWORD n = 0;
    got = 0;
    if (!ReadFile(h_, into.data(), Chunk(into.size()), &n, nullptr)) return ReadFailure();
    got = n;
    return {};
  }

  Status ReadAt(std::uint64_t at, std::span<char> into, std::size_t& got) override {
    OVERLAPPED where = At(at);
    DWORD n = 0;
    got = 0;
    if (!ReadFile(h_, into.data(), Chunk(into.size()), &n, &where)) return ReadFailure();
    got = n;
    return {};
  }

  Status Write(std::string_view bytes) override { return WriteFrom(nullptr, bytes); }
  Status WriteAt(std::uint64_t at, std::string_view bytes) override {
    return WriteFrom(&at, bytes);
  }

  Status Truncate(std::uint64_t length) override {
    FILE_END_OF_FILE_INFO end{};
    end.EndOfFile.QuadPart = static_cast<LONGLONG>(length);
    if (!SetFileInformationByHandle(h_, FileEndOfFileInfo, &end, sizeof end))
      return LastErrorStatus();
    return {};
  }

  // The room a write needs past the end, against the disk's free space.
  Status Reserve(std::uint64_t at, std::uint64_t length) override {
    FileInfo info;
    if (!InfoOf(h_, info).ok() || at + length <= info.size) return {};
    const std::filesystem::path folder = std::filesystem::absolute(path_).parent_path();
    ULARGE_INTEGER free;
    if (!GetDiskFreeSpaceExW(folder.c_str(), &free, nullptr, nullptr)) return {};
    return free.QuadPart < at + length - info.size ? Status(err::kDiskFull) : Status{};
  }

  Status SetModified(const FileTime& when) override {
    const FILETIME ft = WindowsTimeOf(when);
    return SetFileTime(h_, nullptr, nullptr, &ft) ? Status{} : LastErrorStatus();
  }

  Status Flush() override {
    FileInfo info;
    // A folder's names are the file system's journal's to keep: there is no flush of them.
    if (InfoOf(h_, info).ok() && info.kind == FileKind::kDirectory) return {};
    return FlushFileBuffers(h_) ? Status{} : LastErrorStatus();
  }

  Status TryLock() override {
    OVERLAPPED range = {};
    range.Offset = kLockOffsetLow;
    range.OffsetHigh = kLockOffsetHigh;
    if (LockFileEx(h_, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &range))
      return {};
    const DWORD e = GetLastError();
    if (e == ERROR_LOCK_VIOLATION || e == ERROR_IO_PENDING) return Status(err::kWouldBlock);
    return Status(ErrorCodeOf(e));
  }

  void TakeOwnerOf(const FileInfo& old) override {
    if (old.owner.permissions == 0) return;
    FILE_BASIC_INFO basic{};
    if (!GetFileInformationByHandleEx(h_, FileBasicInfo, &basic, sizeof basic)) return;
    basic.FileAttributes |= old.owner.permissions;
    SetFileInformationByHandle(h_, FileBasicInfo, &basic, sizeof basic);
  }

  HANDLE handle() const { return h_; }
  const std::wstring& path() const { return path_; }
  // Where the next read or write at the file's offset goes.
  std::uint64_t Offset() const {
    LARGE_INTEGER zero{}, at{};
    SetFilePointerEx(h_, zero, &at, FILE_CURRENT);
    return static_cast<std::uint64_t>(at.QuadPart);
  }

 private:
  static DWORD Chunk(std::size_t n) {
    return static_cast<DWORD>(std::min<std::size_t>(n, 1 << 30));
  }
  static OVERLAPPED At(std::uint64_t at) {
    OVERLAPPED o = {};
    o.Offset = static_cast<DWORD>(at & 0xFFFFFFFF);
    o.OffsetHigh = static_cast<DWORD>(at >> 32);
    return o;
  }
  // The end of the file is a read of nothing, not a failure.
  static Status ReadFailure() {
    return GetLastError() == ERROR_HANDLE_EOF ? Status{} : LastErrorStatus();
  }

  Status WriteFrom(const std::uint64_t* at, std::string_view bytes) {
    std::uint64_t offset = at ? *at : 0;
    while (!bytes.empty()) {
      OVERLAPPED where = At(offset);
      DWORD n = 0;
      if (!WriteFile(h_, bytes.data(), Chunk(bytes.size()), &n, at ? &where : nullptr))
        return LastErrorStatus();
      if (n == 0) return Status(err::kDiskFull);
      bytes.remove_prefix(n);
      offset += n;
    }
    return {};
  }

  HANDLE h_;
  std::wstring path_;
  bool temporary_;
};

HANDLE OpenForInfo(const std::filesystem::path& path, bool followLinks) {
  DWORD flags = FILE_FLAG_BACKUP_SEMANTICS;
  if (!followLinks) flags |= FILE_FLAG_OPEN_REPARSE_POINT;
  return CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING, flags,
                     nullptr);
}

Status StatBy(const std::filesystem::path& path, bool followLinks, FileInfo& out) {
  HANDLE h = OpenForInfo(path, followLinks);
  if (h == INVALID_HANDLE_VALUE) return LastErrorStatusAt(path);
  Status s = InfoOf(h, out);
  CloseHandle(h);
  return s;
}

}  // namespace

void RemoveOpenTemporaryFiles() {
  std::lock_guard<std::mutex> lock(gTemporaryMutex);
  // Opened sharing delete: the name goes now, the file with the last handle.
  for (const std::wstring& name : gTemporaryNames) DeleteFileW(name.c_str());
  gTemporaryNames.clear();
}

Status WindowsFileSystem::Stat(const std::filesystem::path& path, FileInfo& out) {
  return StatBy(path, true, out);
}

Status WindowsFileSystem::LinkStat(const std::filesystem::path& path, FileInfo& out) {
  return StatBy(path, false, out);
}

// The program makes no links, and the few a Windows user meets (junctions, links made by an
// administrator) are followed by every call: where one points is never asked for here.
Status WindowsFileSystem::ReadLink(const std::filesystem::path&, std::filesystem::path&) {
  return Status(err::kInvalid);
}

Status WindowsFileSystem::Open(const std::filesystem::path& path, OpenMode mode, File& out) {
  DWORD access = GENERIC_READ, flags = FILE_ATTRIBUTE_NORMAL;
  if (mode == OpenMode::kReadWrite) access |= GENERIC_WRITE;
  if (mode == OpenMode::kDirectory) flags = FILE_FLAG_BACKUP_SEMANTICS;
  const bool noLink = mode == OpenMode::kReadNoLink || mode == OpenMode::kReadWrite;
  if (noLink) flags |= FILE_FLAG_OPEN_REPARSE_POINT;
  HANDLE h = CreateFileW(path.c_str(), access, kShareAll, nullptr, OPEN_EXISTING, flags, nullptr);
  if (h == INVALID_HANDLE_VALUE) return LastErrorStatusAt(path);
  auto file = std::make_unique<WindowsFile>(h, path.wstring(), false);
  FileInfo info;
  if (noLink && file->Info(info).ok() && info.kind == FileKind::kLink)
    return Status(err::kLinkLoop);
  if (mode == OpenMode::kDirectory && file->Info(info).ok() && info.kind != FileKind::kDirectory)
    return Status(err::kNotADirectory);
  out = std::move(file);
  return {};
}

Status WindowsFileSystem::CreateTemporary(const std::filesystem::path& path, File& out) {
  std::unique_lock<std::mutex> lock(gTemporaryMutex);
  HANDLE h = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return LastErrorStatus();
  gTemporaryNames.push_back(path.wstring());
  lock.unlock();
  auto file = std::make_unique<WindowsFile>(h, path.wstring(), true);
  if (Status locked = file->TryLock(); !locked.ok()) return locked;
  out = std::move(file);
  return {};
}

Status WindowsFileSystem::Remove(const std::filesystem::path& path) {
  return DeleteFileW(path.c_str()) ? Status{} : LastErrorStatus();
}

// The rename of Windows 10 (1809) and later on NTFS that replaces a file others have open, as
// POSIX does, where each of them shares delete (as every file this program opens does). False
// where the system or the file system has no such rename.
bool RenameAsPosixDoes(const std::filesystem::path& from, const std::filesystem::path& to) {
  HANDLE h = CreateFileW(from.c_str(), DELETE | SYNCHRONIZE, kShareAll, nullptr, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  const std::wstring target = std::filesystem::absolute(to).wstring();
  // FILE_RENAME_INFO with its flags, which older headers do not name.
  struct RenameInfo {
    DWORD flags;
    HANDLE rootDirectory;
    DWORD fileNameLength;
    WCHAR fileName[1];
  };
  std::vector<char> buffer(sizeof(RenameInfo) + target.size() * sizeof(WCHAR));
  auto* info = reinterpret_cast<RenameInfo*>(buffer.data());
  info->flags = FILE_RENAME_FLAG_REPLACE_IF_EXISTS | FILE_RENAME_FLAG_POSIX_SEMANTICS;
  info->rootDirectory = nullptr;
  info->fileNameLength = static_cast<DWORD>(target.size() * sizeof(WCHAR));
  std::copy(target.begin(), target.end(), info->fileName);
  constexpr auto kRenameInfoEx = static_cast<FILE_INFO_BY_HANDLE_CLASS>(22);  // FileRenameInfoEx
  const bool renamed = SetFileInformationByHandle(h, kRenameInfoEx, info,
                                                  static_cast<DWORD>(buffer.size())) != FALSE;
  CloseHandle(h);
  return renamed;
}

Status WindowsFileSystem::Rename(const std::filesystem::path& from,
                                 const std::filesystem::path& to) {
  if (RenameAsPosixDoes(from, to)) return {};
  if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return {};
  return LastErrorStatusAt(to);
}

Status WindowsFileSystem::RenameNew(const std::filesystem::path& from,
                                    const std::filesystem::path& to) {
  if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) return {};
  return LastErrorStatusAt(to);
}

// Making a symbolic link takes a right plain users do not have on Windows (an administrator's,
// or developer mode): no other user of the machine can plant one to take a write elsewhere.
bool WindowsFileSystem::MayFollowLink(const std::filesystem::path&) {
  return true;
}

Status WindowsFileSystem::ListDirectory(const std::filesystem::path& dir,
                                        const std::function<bool(std::string_view)>& each) {
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileExW((dir / L"*").c_str(), FindExInfoBasic, &found,
                                   FindExSearchNameMatch, nullptr, 0);
  if (search == INVALID_HANDLE_VALUE)
    return GetLastError() == ERROR_FILE_NOT_FOUND ? Status{} : LastErrorStatusAt(dir);
  Status listed;
  for (;;) {
    const std::wstring_view name = found.cFileName;
    if (name != L"." && name != L".." && !each(Narrow(name))) break;
    if (!FindNextFileW(search, &found)) {
      if (GetLastError() != ERROR_NO_MORE_FILES) listed = LastErrorStatus();
      break;
    }
  }
  FindClose(search);
  return listed;
}

// Through the system cache, a megabyte at a time: the disk's speed, with no copy call that
// takes two handles on Windows.
Status WindowsFileSystem::CopyRest(OpenFile& from, OpenFile& to, const Moved& moved) {
  std::vector<char> buffer(1 << 20);
  for (;;) {
    std::size_t got = 0;
    if (Status read = from.Read(buffer, got); !read.ok()) return read;
    if (got == 0) return {};
    if (Status written = to.Write(std::string_view(buffer.data(), got)); !written.ok())
      return written;
    if (moved)
      if (Status told = moved(static_cast<WindowsFile&>(to).Offset()); !told.ok()) return told;
  }
}

namespace {

// Reads the copy back through a handle of its own that bypasses the system's cache
// (FILE_FLAG_NO_BUFFERING: reads of whole sectors into memory aligned to them), after the copy
// was flushed, and compares it with the source.
class WindowsCopyCheck : public CopyCheck {
 public:
  WindowsCopyCheck(OpenFile& source, const std::wstring& copy) : source_(source), copy_(copy) {}
  Status Grown(std::uint64_t) override { return {}; }
  Status Finish() override;

 private:
  OpenFile& source_;
  std::wstring copy_;
};

constexpr DWORD kCheckChunk = 1 << 20;  // a multiple of every sector size

Status Unreadable() {
  return Status::Because("COPY UNREADABLE", ErrorCodeOf(GetLastError()));
}

Status WindowsCopyCheck::Finish() {
  FileInfo info;
  if (Status s = source_.Info(info); !s.ok()) return s;
  HANDLE copy = CreateFileW(copy_.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                            FILE_FLAG_NO_BUFFERING, nullptr);
  if (copy == INVALID_HANDLE_VALUE) return Unreadable();
  void* aligned = VirtualAlloc(nullptr, kCheckChunk, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  std::vector<char> original(kCheckChunk);
  Status result;
  std::uint64_t at = 0;
  for (;;) {
    DWORD got = 0;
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
  if (result.ok() && at != info.size) result = Status::Because("COPY DIFFERS");
  VirtualFree(aligned, 0, MEM_RELEASE);
  CloseHandle(copy);
  return result;
}

}  // namespace

std::unique_ptr<CopyCheck> WindowsFileSystem::CheckCopy(OpenFile& source, OpenFile& copy) {
  return std::make_unique<WindowsCopyCheck>(source, static_cast<WindowsFile&>(copy).path());
}

std::uint64_t WindowsFileSystem::ProcessId() {
  return GetCurrentProcessId();
}

void WindowsFileSystem::Pause(std::chrono::milliseconds length) {
  Sleep(static_cast<DWORD>(length.count()));
}

}  // namespace tova
