#pragma once

#include <chrono>
#include <filesystem>
#include <functional>

#include "files/file_system.h"
#include "status/error_code.h"

namespace tova {

// How long a writer of TOVA.CNF waits for another one to finish before it gives up. Writers
// hold the lock for the few milliseconds of a read and a write; this is for one that hangs.
inline constexpr std::chrono::milliseconds kSettingsLockWait{5000};

// The error a save reports when another writer held the lock for the whole wait.
inline constexpr int kSettingsInUse = err::kWouldBlock;

// The right to read TOVA.CNF in dir and write it back with nothing written in between by
// another process of ours, for the object's life. Where the platform keeps this lock in a file
// of its own (FileSystem::OpenWritersLock: Windows, whose renames do not replace a file a
// handle is open on), it is the lock of that file. Otherwise, and where that file cannot be
// had, it is the lock of the file itself, taken again when a writer waited on has renamed a
// new file over the name meanwhile; where there is no file yet, on the directory until the
// file exists. No lock file is made for that, so it works where the directory takes no new
// file, and the kernel drops it when the process ends however it ends, so nothing is left
// behind that could block the next run. The directory is not held while a file is there
// because making a temporary file beside it locks the directory for a moment
// (files/temp_file.cpp): a save holding it would wait on itself.
//
// Where nothing can be locked (a directory that cannot be read and no file yet, a file system
// without locks) the lock is not held and the writer goes on as a lone writer would: the file
// operations that follow report what is wrong with the place. With no file yet, see
// publishFirst().
class SettingsLock {
 public:
  // Waits with growing pauses (never spinning) for at most about `wait`; onWait, where given,
  // is called once before the first pause.
  SettingsLock(FileSystem& files, const std::filesystem::path& dir, std::chrono::milliseconds wait,
               const std::function<void()>& onWait = {});
  SettingsLock(const SettingsLock&) = delete;
  SettingsLock& operator=(const SettingsLock&) = delete;

  // False when another writer kept the lock for the whole wait.
  bool acquired() const { return !busy_; }
  // The directory when that is what is locked (there was no file), else null.
  OpenFile* directory() const { return onDirectory_ ? held_.get() : nullptr; }
  // Nothing could be locked and there was no file: a writer then publishes the first file
  // only where none stands yet, so that it never replaces another's unseen, and starts over
  // under that file's lock when one does (WithLockedFile).
  bool publishFirst() const { return publishFirst_; }

 private:
  File held_;
  bool busy_ = false;
  bool onDirectory_ = false;
  bool publishFirst_ = false;
};

}  // namespace tova
