#include "windows/windows_file_system.h"

#include <windows.h>

#include <algorithm>
#include <vector>

#include "status/error_code.h"
#include "windows/temporary_names.h"
#include "windows/wide_text.h"
#include "windows/windows_copy_check.h"
#include "windows/windows_errors.h"
#include "windows/windows_open_file.h"

namespace tova {
namespace {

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

// Opens the name itself, never a file a link there points to. A reparse point that is no link
// (a synced folder's file, a deduplicated one) is opened again as the system opens it, so that
// its content is what is read and written, and only where it is still the same file.
HANDLE OpenNoLink(const std::filesystem::path& path, DWORD access, DWORD flags) {
  HANDLE h = CreateFileW(path.c_str(), access, kShareAll, nullptr, OPEN_EXISTING,
                         flags | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  BY_HANDLE_FILE_INFORMATION first;
  if (h == INVALID_HANDLE_VALUE || !GetFileInformationByHandle(h, &first) ||
      !(first.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) || IsLink(h, first.dwFileAttributes))
    return h;
  CloseHandle(h);
  h = CreateFileW(path.c_str(), access, kShareAll, nullptr, OPEN_EXISTING, flags, nullptr);
  BY_HANDLE_FILE_INFORMATION again;
  if (h != INVALID_HANDLE_VALUE && (!GetFileInformationByHandle(h, &again) ||
                                    again.dwVolumeSerialNumber != first.dwVolumeSerialNumber ||
                                    again.nFileIndexHigh != first.nFileIndexHigh ||
                                    again.nFileIndexLow != first.nFileIndexLow)) {
    CloseHandle(h);
    SetLastError(ERROR_ACCESS_DENIED);
    return INVALID_HANDLE_VALUE;
  }
  return h;
}

}  // namespace

Status WindowsFileSystem::Stat(const std::filesystem::path& path, FileInfo& out) {
  return StatBy(path, true, out);
}

Status WindowsFileSystem::LinkStat(const std::filesystem::path& path, FileInfo& out) {
  return StatBy(path, false, out);
}

// Where the link ends, whole: the system follows every hop of a chain at once. A link whose
// end does not stand (nothing can be opened there) is refused with that error.
Status WindowsFileSystem::ReadLink(const std::filesystem::path& path, std::filesystem::path& out) {
  HANDLE h = OpenForInfo(path, true);
  if (h == INVALID_HANDLE_VALUE) return LastErrorStatusAt(path);
  std::vector<wchar_t> name(MAX_PATH);
  DWORD n = GetFinalPathNameByHandleW(h, name.data(), static_cast<DWORD>(name.size()), 0);
  if (n >= name.size()) {
    name.resize(n + 1);
    n = GetFinalPathNameByHandleW(h, name.data(), static_cast<DWORD>(name.size()), 0);
  }
  const Status s = n == 0 || n >= name.size() ? LastErrorStatus() : Status{};
  CloseHandle(h);
  if (s.ok()) out = std::filesystem::path(std::wstring(name.data(), n));
  return s;
}

Status WindowsFileSystem::Open(const std::filesystem::path& path, OpenMode mode, File& out) {
  DWORD access = GENERIC_READ, flags = FILE_ATTRIBUTE_NORMAL;
  if (mode == OpenMode::kReadWrite) access |= GENERIC_WRITE;
  if (mode == OpenMode::kDirectory) flags = FILE_FLAG_BACKUP_SEMANTICS;
  const bool noLink = mode == OpenMode::kReadNoLink || mode == OpenMode::kReadWrite;
  HANDLE h =
      noLink ? OpenNoLink(path, access, flags)
             : CreateFileW(path.c_str(), access, kShareAll, nullptr, OPEN_EXISTING, flags, nullptr);
  if (h == INVALID_HANDLE_VALUE) return LastErrorStatusAt(path);
  auto file = std::make_unique<WindowsOpenFile>(h, path.wstring(), false);
  FileInfo info;
  if (noLink && file->Info(info).ok() && info.kind == FileKind::kLink)
    return Status(err::kLinkLoop);
  if (mode == OpenMode::kDirectory && file->Info(info).ok() && info.kind != FileKind::kDirectory)
    return Status(err::kNotADirectory);
  out = std::move(file);
  return {};
}

Status WindowsFileSystem::CreateTemporary(const std::filesystem::path& path, File& out) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return LastErrorStatusAt(path);
  AddTemporaryName(path.wstring());
  auto file = std::make_unique<WindowsOpenFile>(h, path.wstring(), true);
  if (Status locked = file->TryLock(); !locked.ok()) {
    // Nobody else knows the name yet, so nobody else removes it.
    file.reset();
    DeleteFileW(path.c_str());
    return locked;
  }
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
      if (Status told = moved(static_cast<WindowsOpenFile&>(to).Offset()); !told.ok()) return told;
  }
}

std::unique_ptr<CopyCheck> WindowsFileSystem::CheckCopy(OpenFile& source, OpenFile& copy) {
  return std::make_unique<WindowsCopyCheck>(source, static_cast<WindowsOpenFile&>(copy).path());
}

// A rename replaces a file only while no handle on it is open (MoveFileExW, and every rename
// of systems before Windows 10 1809, of FAT and of most shares): a lock held on TOVA.CNF itself
// would turn every save into a rewrite in place. So the writers lock a file of their own
// beside it, with a LockFileEx range (WindowsOpenFile::TryLock). That lock travels over a file
// share, so two machines writing to one folder see each other, which a named mutex (one
// machine's, one session's) would not; and the system drops it with the handle, however the
// process ends. The file is only ever locked, never read for what it holds, so one left behind,
// empty or not, read-only or not, blocks nothing; it is never removed, as a writer waiting on
// the handle it opened would otherwise lock a file no longer there while a third one made and
// locked a new one. Opened without sharing delete, it cannot be removed while anyone has it
// open. Where it cannot be had (a folder that takes no new file, a directory by that name) the
// writers go back to the lock of the file itself.
bool WindowsFileSystem::OpenWritersLock(const std::filesystem::path& file, File& out) {
  std::filesystem::path lock = file;
  lock += L".LCK";
  constexpr DWORD kShare = FILE_SHARE_READ | FILE_SHARE_WRITE;
  HANDLE h = CreateFileW(lock.c_str(), GENERIC_READ, kShare, nullptr, OPEN_ALWAYS,
                         FILE_ATTRIBUTE_HIDDEN, nullptr);
  // A medium that takes no writes may still have one.
  if (h == INVALID_HANDLE_VALUE)
    h = CreateFileW(lock.c_str(), GENERIC_READ, kShare, nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  auto opened = std::make_unique<WindowsOpenFile>(h, lock.wstring(), false);
  FileInfo info;
  if (!opened->Info(info).ok() || info.kind != FileKind::kFile) return false;
  out = std::move(opened);
  return true;
}

std::uint64_t WindowsFileSystem::ProcessId() {
  return GetCurrentProcessId();
}

void WindowsFileSystem::Pause(std::chrono::milliseconds length) {
  Sleep(static_cast<DWORD>(length.count()));
}

}  // namespace tova
