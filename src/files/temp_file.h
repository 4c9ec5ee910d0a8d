#pragma once

#include <filesystem>

#include "files/file_system.h"
#include "status/status.h"

namespace tova {

// The temporary file in which a new content for target is built, in the same directory and
// named "<target's name>.new.<process>.<n>". Its writer holds its lock for as long as it
// lives, so a temporary file of this name that can be locked has no writer: it was left by a
// run that was killed or lost its power, and the next writer to the same place removes it. A
// fatal signal removes the live ones (the file system's CreateTemporary).
class TempFile {
 public:
  explicit TempFile(FileSystem& files) : files_(files) {}
  ~TempFile();
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  // Removes the leftovers beside target, then creates a new temporary file, locked and
  // writable. heldDirectory is a directory whose lock the caller already holds: where it is
  // target's own directory, the lock this takes while it creates the file is that one (taking
  // it again would wait on itself).
  Status Create(const std::filesystem::path& target, OpenFile* heldDirectory = nullptr);
  // The file, open from Create on; null before.
  OpenFile* file() const { return file_.get(); }
  const std::filesystem::path& path() const { return path_; }
  // The file now has another name: it is closed (giving up its lock) and no longer ours.
  void Renamed();
  // Removes the file, if there is one, then closes it.
  void Remove();

 private:
  FileSystem& files_;
  File file_;
  std::filesystem::path path_;
};

}  // namespace tova
