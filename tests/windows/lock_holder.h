#pragma once

#include <windows.h>

#include <filesystem>

namespace tova::test {

// tova_lock_holder.exe holding a lock from the moment it is made (it has said so) until Kill or
// the end of this object: another process, as a second copy of the program is. kFile: the lock
// of the open file at the path; kWriters: the writers' lock of TOVA.CNF in the folder at the
// path (settings/settings_lock).
class LockHolder {
 public:
  enum class Kind { kFile, kWriters };
  explicit LockHolder(const std::filesystem::path& path, Kind kind = Kind::kFile);
  ~LockHolder();
  LockHolder(const LockHolder&) = delete;
  LockHolder& operator=(const LockHolder&) = delete;

  // Whether it holds the lock now.
  bool holding() const { return holding_; }
  // Ends it as a crash would, and waits for its end.
  void Kill();

 private:
  PROCESS_INFORMATION process_{};
  HANDLE said_ = nullptr;   // its standard output, read here
  HANDLE input_ = nullptr;  // its standard input, held open here so that it waits
  bool holding_ = false;
};

}  // namespace tova::test
