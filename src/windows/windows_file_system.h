#pragma once

#include "files/file_system.h"

namespace tova {

// The file system through the Windows calls, with paths in UTF-16 (std::filesystem::path is
// wchar_t here, so folder names beyond ASCII are whole). Every file is opened sharing read,
// write and delete, as a POSIX file is: another process may read, rename or remove it
// meanwhile. A rename (MoveFileExW, replacing, written through) is refused with kAccessDenied
// or kWouldBlock while any handle on the target is open.
//
// The lock (TryLock) is a byte-range lock (LockFileEx) on a range far past any file's end: the
// system drops it with the handle or the process, it works across a file share (SMB carries
// byte-range locks), and as no byte of the content is in the range, nobody's read or write is
// refused by it (Windows' locks are mandatory on the bytes they cover).
class WindowsFileSystem : public FileSystem {
 public:
  Status Stat(const std::filesystem::path& path, FileInfo& out) override;
  Status LinkStat(const std::filesystem::path& path, FileInfo& out) override;
  Status ReadLink(const std::filesystem::path& path, std::filesystem::path& out) override;
  Status Open(const std::filesystem::path& path, OpenMode mode, File& out) override;
  Status CreateTemporary(const std::filesystem::path& path, File& out) override;
  Status Remove(const std::filesystem::path& path) override;
  bool MayFollowLink(const std::filesystem::path& link) override;
  Status Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
  Status RenameNew(const std::filesystem::path& from, const std::filesystem::path& to) override;
  Status ListDirectory(const std::filesystem::path& dir,
                       const std::function<bool(std::string_view name)>& each) override;
  Status CopyRest(OpenFile& from, OpenFile& to, const Moved& moved) override;
  std::unique_ptr<CopyCheck> CheckCopy(OpenFile& source, OpenFile& copy) override;
  std::uint64_t ProcessId() override;
  void Pause(std::chrono::milliseconds length) override;
};

// Removes the temporary files still open (CreateTemporary's), from any thread: what the end
// of a run by a console event (Ctrl-C, Ctrl-Break, the window closed) does first.
void RemoveOpenTemporaryFiles();

}  // namespace tova
