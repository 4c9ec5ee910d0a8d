#pragma once

#include <windows.h>

#include <string>

#include "files/file_system.h"

namespace tova {

// Every file the program opens shares read, write and delete, as a POSIX file is shared: another
// process may read, rename or remove it meanwhile.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// What the rules need to know of an open file or folder.
Status InfoOf(HANDLE h, FileInfo& out);
// Whether the file open as h, with these attributes, is a link to another name.
bool IsLink(HANDLE h, DWORD attributes);

// Every byte to h, through short writes, at its offset or at `at`; a write that takes nothing
// is a full disk (kDiskFull).
Status WriteAllTo(HANDLE h, std::string_view bytes, const std::uint64_t* at = nullptr);

// A file or folder open through the Windows calls. Its lock (TryLock) is a byte-range lock
// (LockFileEx) on a range far past any file's end: the system drops it with the handle or the
// process, it holds across a file share (SMB carries byte-range locks), and as no byte of the
// content is in the range, nobody's read or write is refused by it (Windows' locks are
// mandatory on the bytes they cover).
class WindowsOpenFile : public OpenFile {
 public:
  // A temporary file's name is forgotten by the end-of-run removal once it is closed.
  WindowsOpenFile(HANDLE h, std::wstring path, bool temporary)
      : h_(h), path_(std::move(path)), temporary_(temporary) {}
  ~WindowsOpenFile() override;

  Status Info(FileInfo& out) override { return InfoOf(h_, out); }
  Status Read(std::span<char> into, std::size_t& got) override;
  Status ReadAt(std::uint64_t at, std::span<char> into, std::size_t& got) override;
  Status Write(std::string_view bytes) override { return WriteAllTo(h_, bytes); }
  Status WriteAt(std::uint64_t at, std::string_view bytes) override {
    return WriteAllTo(h_, bytes, &at);
  }
  Status Truncate(std::uint64_t length) override;
  // The room a write needs past the end, against the disk's free space.
  Status Reserve(std::uint64_t at, std::uint64_t length) override;
  Status SetModified(const FileTime& when) override;
  Status Flush() override;
  Status TryLock() override;
  void TakeOwnerOf(const FileInfo& old) override;

  const std::wstring& path() const { return path_; }
  // Where the next read or write at the file's offset goes.
  std::uint64_t Offset() const;

 private:
  HANDLE h_;
  std::wstring path_;
  bool temporary_;
};

}  // namespace tova
