#pragma once

#include <time.h>

#include <filesystem>
#include <string_view>

namespace tova {

// A new content for a file, built in a temporary file beside it and put in its place only
// when complete and flushed, so that a full disk or a crash leaves the old file or the new
// one, never a torn one. A replacement given up (destroyed before Replace succeeds) leaves
// the old file untouched and no temporary file behind. Failures leave errno set.
class ReplacementFile {
 public:
  explicit ReplacementFile(const std::filesystem::path& target);
  ~ReplacementFile();
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  // Creates the temporary file exclusively, with the permissions of the file it replaces
  // (ordinary ones for a new file). False with errno set on failure; EACCES for a target
  // that nobody may write to (the platform's read-only file).
  bool Create();
  // Writes every byte, retrying partial writes; a write that makes no progress is a full disk.
  bool Write(std::string_view bytes);
  bool SetModified(const timespec& when);
  // Flushes the data to the disk and closes the temporary file.
  bool Flush();
  // Renames the flushed temporary file over the target.
  bool Replace();
  bool Commit() { return Flush() && Replace(); }
  // The temporary file, open for writing between Create and Flush (-1 otherwise).
  int fd() const { return fd_; }

 private:
  void Discard();

  std::filesystem::path target_;
  std::filesystem::path temp_;
  int fd_ = -1;
};

}  // namespace tova
