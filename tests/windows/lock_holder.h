#pragma once

#include <windows.h>

#include <filesystem>

namespace tova::test {

// tova_lock_holder.exe holding the lock on a file, from the moment it is made (it has said so)
// until Kill or the end of this object: another process, as a second copy of the program is.
class LockHolder {
 public:
  explicit LockHolder(const std::filesystem::path& file);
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
