#pragma once

#include <sys/stat.h>

#include <functional>

#include "files/file_system.h"
#include "posix/unique_fd.h"

namespace tova {

// A descriptor as the file layer's OpenFile. What it holds besides (a temporary file's name
// for the signal path, the size-limit guard of a file open for writing) it gives back when it
// is closed, in the order given: closed is called first, then the descriptor is closed.
class PosixOpenFile : public OpenFile {
 public:
  PosixOpenFile(posix::UniqueFd fd, std::function<void()> closed = {})
      : fd_(std::move(fd)), closed_(std::move(closed)) {}
  ~PosixOpenFile() override;

  int fd() const { return fd_.get(); }

  Status Info(FileInfo& out) override;
  Status Read(std::span<char> into, std::size_t& got) override;
  Status ReadAt(std::uint64_t at, std::span<char> into, std::size_t& got) override;
  Status Write(std::string_view bytes) override;
  Status WriteAt(std::uint64_t at, std::string_view bytes) override;
  Status Truncate(std::uint64_t length) override;
  Status Reserve(std::uint64_t at, std::uint64_t length) override;
  Status SetModified(const FileTime& when) override;
  Status Flush() override;
  Status TryLock() override;
  void TakeOwnerOf(const FileInfo& old) override;

 private:
  posix::UniqueFd fd_;
  std::function<void()> closed_;
};

// What a stat() found, in the file layer's terms.
FileInfo InfoOf(const struct stat& st);

}  // namespace tova
