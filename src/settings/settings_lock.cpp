#include "settings/settings_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <thread>
#include <utility>

#include "settings/settings.h"

namespace tova {
namespace {

using std::chrono::milliseconds;

constexpr milliseconds kFirstPause{1};
constexpr milliseconds kLongestPause{50};
// How often the lock is taken anew because a writer replaced, deleted or made the file while
// this one waited; only a stream of writers that never pause could use them up.
constexpr int kReplacedTries = 100;

enum class Outcome { kHeld, kBusy, kNoLock };

// Tries the lock, pausing 1, 2, 4 ... 50 ms between tries while the budget lasts. The pauses
// are taken from the budget, so the wait is bounded without reading a clock.
Outcome LockWithin(int fd, milliseconds& budget, std::function<void()>& onWait) {
  milliseconds pause = kFirstPause;
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return Outcome::kHeld;
    if (errno == EINTR) continue;
    if (errno != EWOULDBLOCK) return Outcome::kNoLock;
    if (budget <= milliseconds::zero()) return Outcome::kBusy;
    if (onWait) std::exchange(onWait, nullptr)();
    const milliseconds step = std::min(pause, budget);
    std::this_thread::sleep_for(step);
    budget -= step;
    pause = std::min(pause * 2, kLongestPause);
  }
}

void Close(int& fd) {
  if (fd >= 0) ::close(fd);
  fd = -1;
}

// An ordinary file open for reading; -1 for anything else, which is never waited on.
int OpenFile(const std::filesystem::path& path, struct stat& st) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return -1;
  if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) return fd;
  ::close(fd);
  return -1;
}

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

}  // namespace

SettingsLock::SettingsLock(const std::filesystem::path& dir, milliseconds wait,
                           const std::function<void()>& onWait) {
  milliseconds budget = wait;
  std::function<void()> notify = onWait;
  const std::filesystem::path file = dir / kSettingsFileName;
  for (int tries = 0; tries < kReplacedTries; ++tries) {
    struct stat locked {};
    const bool onFile = (fd_ = OpenFile(file, locked)) >= 0;
    if (!onFile) fd_ = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) {
      publishFirst_ = true;
      return;
    }
    const Outcome got = LockWithin(fd_, budget, notify);
    if (got == Outcome::kNoLock) {
      Close(fd_);
      publishFirst_ = !onFile;
      return;
    }
    if (got == Outcome::kBusy) break;
    // The writer waited on may have renamed a new file over the name, deleted it or made it:
    // the file that stands there now is the one to lock.
    struct stat named {};
    if (onFile && ::stat(file.c_str(), &named) == 0 && SameFile(locked, named)) return;
    if (!onFile) {
      const int made = OpenFile(file, named);
      onDirectory_ = made < 0;
      if (onDirectory_) return;
      ::close(made);
    }
    Close(fd_);
  }
  busy_ = true;
  Close(fd_);
}

SettingsLock::~SettingsLock() {
  Close(fd_);
}

}  // namespace tova
