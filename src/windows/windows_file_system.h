#pragma once

#include "files/file_system.h"
#include "windows/temporary_names.h"

namespace tova {

// The file system through the Windows calls, with paths in UTF-16 (std::filesystem::path is
// wchar_t here, so folder names beyond ASCII are whole). Every file is opened sharing read,
// write and delete, as a POSIX file is: another process may read, rename or remove it
// meanwhile. A rename that replaces is, where the system has it (Windows 10 1809 and later, on
// NTFS), the one that replaces a file others hold open as POSIX does; else MoveFileExW, which
// refuses with kAccessDenied or kWouldBlock while any handle on the target is open, where the
// rules rewrite the file in place. So the writers of TOVA.CNF lock a file beside it rather than
// the file itself (OpenWritersLock), and the program holds no handle on it while it is renamed
// over. The files it opens are WindowsOpenFile's (their lock is there).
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
  // "<name>.LCK" beside the file, hidden: see the definition for why.
  bool OpenWritersLock(const std::filesystem::path& file, File& out) override;
  std::uint64_t ProcessId() override;
  void Pause(std::chrono::milliseconds length) override;
};

}  // namespace tova
