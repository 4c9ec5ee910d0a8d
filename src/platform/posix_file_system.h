#pragma once

#include <signal.h>

#include "files/file_system.h"
#include "platform/copy_check.h"

namespace tova {

// The file system as POSIX gives it. A file open for writing turns a write past the process's
// file size limit into a failure (kFileTooLarge) instead of the end of the process: while one
// is open, SIGXFSZ is ignored, and then put back as it was found.
class PosixFileSystem : public FileSystem {
 public:
  // How a copy is read back for its check: pread, unless a test gives a reader that fails or
  // corrupts.
  explicit PosixFileSystem(ReadAt readCopy = {}) : readCopy_(std::move(readCopy)) {}
  PosixFileSystem(const PosixFileSystem&) = delete;
  PosixFileSystem& operator=(const PosixFileSystem&) = delete;

  Status Stat(const std::filesystem::path& path, FileInfo& out) override;
  Status LinkStat(const std::filesystem::path& path, FileInfo& out) override;
  Status ReadLink(const std::filesystem::path& path, std::filesystem::path& out) override;
  bool MayFollowLink(const std::filesystem::path& link) override;
  Status Open(const std::filesystem::path& path, OpenMode mode, File& out) override;
  Status CreateTemporary(const std::filesystem::path& path, File& out) override;
  Status Remove(const std::filesystem::path& path) override;
  Status Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
  Status RenameNew(const std::filesystem::path& from, const std::filesystem::path& to) override;
  Status ListDirectory(const std::filesystem::path& dir,
                       const std::function<bool(std::string_view name)>& each) override;
  Status CopyRest(OpenFile& from, OpenFile& to, const Moved& moved) override;
  std::unique_ptr<CopyCheck> CheckCopy(OpenFile& source, OpenFile& copy) override;
  // A writer locks the file itself (flock), or its directory while there is none: no lock
  // file is ever made.
  bool OpenWritersLock(const std::filesystem::path&, File&) override { return false; }
  std::uint64_t ProcessId() override;
  void Pause(std::chrono::milliseconds length) override;

 private:
  // What a file open for writing holds and gives back when it closes.
  std::function<void()> HoldSizeLimit();

  ReadAt readCopy_;
  int writers_ = 0;  // files open for writing: SIGXFSZ is ignored while there are any
  bool ignoring_ = false;
  struct sigaction saved_ {};
};

}  // namespace tova
