#pragma once

#include <filesystem>

#include "posix/unique_fd.h"
#include "status/status.h"

namespace tova {

// The temporary file in which a new content for target is built, in the same directory and
// named "<target's name>.new.<pid>.<n>". Its writer holds an exclusive lock (flock) on it for
// as long as it lives, so a temporary file of this name that can be locked has no writer: it
// was left by a run that was killed or lost its power, and the next writer to the same place
// removes it. A fatal signal removes the live ones (RemoveTemporaryFilesNow).
class TempFile {
 public:
  TempFile() = default;
  ~TempFile();
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  // Removes the leftovers beside target, then creates a new temporary file, locked and
  // writable. heldDirectory is a descriptor on which the caller already holds the flock() of a
  // directory: where it is target's own directory, the lock this takes while it creates the
  // file is that one (taking it again would wait on itself).
  Status Create(const std::filesystem::path& target, int heldDirectory = -1);
  int fd() const { return fd_.get(); }
  const std::filesystem::path& path() const { return path_; }
  // The file now has another name: it is closed (giving up its lock) and no longer ours.
  void Renamed();
  // Removes the file, if there is one, then closes it.
  void Remove();

 private:
  posix::UniqueFd fd_;
  int slot_ = -1;  // where the signal path finds its name
  std::filesystem::path path_;
};

// Removes every temporary file that is being written. Only what a signal handler may use;
// for the last moments of a process (a fatal signal, std::terminate).
void RemoveTemporaryFilesNow();

}  // namespace tova
