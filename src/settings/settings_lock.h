#pragma once

#include <cerrno>
#include <chrono>
#include <filesystem>

namespace tova {

// How long a writer of TOVA.CNF waits for another one to finish before it gives up. Writers
// hold the lock for the few milliseconds of a read and a write; this is for one that hangs.
inline constexpr std::chrono::milliseconds kSettingsLockWait{5000};

// The error a save reports when another writer held the lock for the whole wait.
inline constexpr int kSettingsInUse = EWOULDBLOCK;

// The right to read TOVA.CNF in dir and write it back with nothing written in between by
// another process of ours, for the object's life. It is an flock() on the directory itself:
// no lock file is made, so it works where the directory takes no new file, and the kernel
// drops it when the process ends however it ends, so nothing is left behind that could block
// the next run. A process that may not open the directory for reading can still lock the file
// itself; so that the two kinds of writer exclude each other, the file is locked too whenever
// it can be opened (after the directory, so the order is always the same).
//
// Where nothing can be locked (no such directory, a file system without locks) the lock is
// not held and the writer goes on as a lone writer would: the file operations that follow
// report what is wrong with the place.
class SettingsLock {
 public:
  // Waits with growing pauses (never spinning) for at most about `wait`.
  SettingsLock(const std::filesystem::path& dir, std::chrono::milliseconds wait);
  ~SettingsLock();
  SettingsLock(const SettingsLock&) = delete;
  SettingsLock& operator=(const SettingsLock&) = delete;

  // False when another writer kept the lock for the whole wait.
  bool acquired() const { return !busy_; }

 private:
  int dirFd_ = -1;
  int fileFd_ = -1;
  bool busy_ = false;
};

}  // namespace tova
