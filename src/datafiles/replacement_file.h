#pragma once

#include <time.h>

#include <filesystem>
#include <string_view>

namespace tova {

// A new content for a file, built in a temporary file beside it and put in its place only
// when complete and flushed. Until Commit succeeds the old file is untouched; a replacement
// given up (destroyed before Commit, or a failed Commit) leaves no temporary file behind.
class ReplacementFile {
 public:
  explicit ReplacementFile(const std::filesystem::path& target);
  ~ReplacementFile();
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  // Creates the temporary file exclusively, with the permissions of the file it replaces
  // (ordinary ones for a new file). False with errno set on failure.
  bool Create();
  // Writes every byte, retrying partial writes; a write that makes no progress is a full disk.
  bool Write(std::string_view bytes);
  bool SetModified(const timespec& when);
  // Flushes, closes and renames the temporary file over the target.
  bool Commit();

 private:
  void Discard();

  std::filesystem::path target_;
  std::filesystem::path temp_;
  int fd_ = -1;
};

}  // namespace tova
