#include "settings/settings_lock.h"

#include <algorithm>
#include <utility>

#include "settings/settings.h"

namespace tova {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

constexpr milliseconds kFirstPause{1};
constexpr milliseconds kLongestPause{50};
// How often the lock is taken anew because a writer replaced, deleted or made the file while
// this one waited; only a stream of writers that never pause could use them up.
constexpr int kReplacedTries = 100;

enum class Outcome { kHeld, kBusy, kNoLock };

// Tries the lock, pausing 1, 2, 4 ... 50 ms between tries while the budget lasts. The pauses
// are taken from the budget, so the wait is bounded without reading a clock.
Outcome LockWithin(FileSystem& files, OpenFile& file, milliseconds& budget,
                   std::function<void()>& onWait) {
  milliseconds pause = kFirstPause;
  for (;;) {
    const Status locked = file.TryLock();
    if (locked.ok()) return Outcome::kHeld;
    if (locked.error != err::kWouldBlock) return Outcome::kNoLock;
    if (budget <= milliseconds::zero()) return Outcome::kBusy;
    if (onWait) std::exchange(onWait, nullptr)();
    const milliseconds step = std::min(pause, budget);
    files.Pause(step);
    budget -= step;
    pause = std::min(pause * 2, kLongestPause);
  }
}

// An ordinary file open for reading; null for anything else, which is never waited on.
File OpenOrdinary(FileSystem& files, const fs::path& path, FileInfo& info) {
  File file;
  if (files.Open(path, OpenMode::kRead, file).ok() && file->Info(info).ok() &&
      info.kind == FileKind::kFile)
    return file;
  return nullptr;
}

}  // namespace

SettingsLock::SettingsLock(FileSystem& files, const fs::path& dir, milliseconds wait,
                           const std::function<void()>& onWait) {
  milliseconds budget = wait;
  std::function<void()> notify = onWait;
  const fs::path file = dir / kSettingsFileName;
  if (files.OpenWritersLock(file, held_)) {
    // The lock's own file is never replaced: once held, it is the writers' lock.
    const Outcome got = LockWithin(files, *held_, budget, notify);
    if (got == Outcome::kHeld) return;
    held_.reset();
    busy_ = got == Outcome::kBusy;
    if (busy_) return;
  }
  for (int tries = 0; tries < kReplacedTries; ++tries) {
    FileInfo locked;
    held_ = OpenOrdinary(files, file, locked);
    const bool onFile = static_cast<bool>(held_);
    if (!onFile && !files.Open(dir, OpenMode::kDirectory, held_).ok()) {
      publishFirst_ = true;
      return;
    }
    const Outcome got = LockWithin(files, *held_, budget, notify);
    if (got == Outcome::kNoLock) {
      held_.reset();
      publishFirst_ = !onFile;
      return;
    }
    if (got == Outcome::kBusy) break;
    // The writer waited on may have renamed a new file over the name, deleted it or made it:
    // the file that stands there now is the one to lock.
    FileInfo named;
    if (onFile && files.Stat(file, named).ok() && locked.SameFile(named)) return;
    if (!onFile) {
      onDirectory_ = !OpenOrdinary(files, file, named);
      if (onDirectory_) return;
    }
    held_.reset();
  }
  busy_ = true;
  held_.reset();
}

}  // namespace tova
