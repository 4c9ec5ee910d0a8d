#pragma once

#include <signal.h>

#include "files/file_system.h"

namespace tova {

// The file system as POSIX gives it. A file open for writing turns a write past the process's
// file size limit into a failure (kFileTooLarge) instead of the end of the process: while one
// is open, SIGXFSZ is ignored, and then put back as it was found.
class PosixFileSystem : public FileSystem {
 public:
  PosixFileSystem() = default;
  PosixFileSystem(const PosixFileSystem&) = delete;
  PosixFileSystem& operator=(const PosixFileSystem&) = delete;

  Status Stat(const std::filesystem::path& path, FileInfo& out) override;
  Status LinkStat(const std::filesystem::path& path, FileInfo& out) override;
  Status ReadLink(const std::filesystem::path& path, std::filesystem::path& out) override;
  Status Open(const std::filesystem::path& path, OpenMode mode, File& out) override;
  Status CreateTemporary(const std::filesystem::path& path, File& out) override;
  Status Remove(const std::filesystem::path& path) override;
  Status Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
  Status ListDirectory(const std::filesystem::path& dir,
                       const std::function<bool(std::string_view name)>& each) override;
  Status CopyRest(OpenFile& from, OpenFile& to) override;
  std::uint64_t ProcessId() override;
  void Pause(std::chrono::milliseconds length) override;

 private:
  // What a file open for writing holds and gives back when it closes.
  std::function<void()> HoldSizeLimit();

  int writers_ = 0;  // files open for writing: SIGXFSZ is ignored while there are any
  bool ignoring_ = false;
  struct sigaction saved_ {};
};

}  // namespace tova
