#include "files/temp_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>
#include <string_view>

namespace tova {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kMarker = ".new.";

// The names the signal path removes. Process-wide because a handler can reach nothing else;
// a name is written before its file is created and only then marked live.
struct Pending {
  char name[PATH_MAX];
  volatile sig_atomic_t state;  // kFree, kReserved or kLive
};
constexpr sig_atomic_t kFree = 0;
constexpr sig_atomic_t kReserved = 1;
constexpr sig_atomic_t kLive = 2;
Pending g_pending[4];

int Reserve(const std::string& name) {
  if (name.size() >= PATH_MAX) return -1;
  for (int i = 0; i < static_cast<int>(std::size(g_pending)); ++i) {
    Pending& p = g_pending[i];
    if (p.state != kFree) continue;
    p.state = kReserved;
    std::memcpy(p.name, name.c_str(), name.size() + 1);
    return i;
  }
  return -1;  // more writers than slots: this one is cleaned up by the next run instead
}

void SetState(int slot, sig_atomic_t state) {
  if (slot < 0) return;
  std::atomic_signal_fence(std::memory_order_seq_cst);  // the name is written before it is live
  g_pending[slot].state = state;
}

fs::path DirectoryOf(const fs::path& target) {
  const fs::path dir = target.parent_path();
  return dir.empty() ? fs::path(".") : dir;
}

bool AllDigits(std::string_view s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// "<stem>.new.<digits>.<digits>": a temporary file of ours for the target named stem.
bool IsTempName(std::string_view name, std::string_view stem) {
  if (!name.starts_with(stem) || !name.substr(stem.size()).starts_with(kMarker)) return false;
  const std::string_view rest = name.substr(stem.size() + kMarker.size());
  const size_t dot = rest.find('.');
  return dot != std::string_view::npos && AllDigits(rest.substr(0, dot)) &&
         AllDigits(rest.substr(dot + 1));
}

// Removes the leftover at path if nobody holds its lock, and it is still the file locked.
void RemoveIfAbandoned(const fs::path& path) {
  const posix::UniqueFd fd(
      ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd) return;
  struct stat opened {
  }, named{};
  if (::fstat(fd.get(), &opened) == 0 && S_ISREG(opened.st_mode) &&
      ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0 && ::lstat(path.c_str(), &named) == 0 &&
      named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
    ::unlink(path.c_str());
}

void RemoveLeftovers(const fs::path& dir, const std::string& stem) {
  DIR* d = ::opendir(dir.c_str());
  if (!d) return;
  while (const dirent* e = ::readdir(d))
    if (IsTempName(e->d_name, stem)) RemoveIfAbandoned(dir / e->d_name);
  ::closedir(d);
}

bool SameDirectory(int a, int b) {
  struct stat sa {
  }, sb{};
  return a >= 0 && b >= 0 && ::fstat(a, &sa) == 0 && ::fstat(b, &sb) == 0 &&
         sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// Held while temporary files are created or cleared away in a directory, so that a file
// between its creation and its lock is never taken for a leftover. Another writer holds it
// for a few system calls at most; should it stay taken (or a directory not lock at all), the
// writer goes on without it and leaves the leftovers for another time.
class DirectoryLock {
 public:
  DirectoryLock(const fs::path& dir, int heldDirectory)
      : fd_(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (SameDirectory(fd_.get(), heldDirectory)) {
      held_ = true;
      return;
    }
    for (int attempt = 0; fd_ && attempt < kAttempts; ++attempt) {
      if (::flock(fd_.get(), LOCK_EX | LOCK_NB) == 0) {
        held_ = true;
        return;
      }
      if (errno != EWOULDBLOCK) return;
      ::usleep(1000);
    }
  }
  bool held() const { return held_; }

 private:
  static constexpr int kAttempts = 200;  // about a fifth of a second
  posix::UniqueFd fd_;
  bool held_ = false;
};

// Creates the file at name and marks its slot live with every signal held off in between: a
// fatal signal that came after the file existed but before its name was live would leave it
// behind. A signal that arrives meanwhile is taken once the slot is live, and so removes it.
// The file, or the errno of its open.
Status CreateLive(const fs::path& name, int slot, posix::UniqueFd& fd) {
  sigset_t all, saved;
  sigfillset(&all);
  const bool blocked = ::pthread_sigmask(SIG_BLOCK, &all, &saved) == 0;
  fd.Reset(::open(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
  const Status opened = fd ? Status{} : Status::OfErrno();
  if (fd) SetState(slot, kLive);
  if (blocked) ::pthread_sigmask(SIG_SETMASK, &saved, nullptr);
  return opened;
}

}  // namespace

TempFile::~TempFile() {
  Remove();
}

Status TempFile::Create(const fs::path& target, int heldDirectory) {
  Remove();
  const fs::path dir = DirectoryOf(target);
  const std::string stem = target.filename().string();
  const std::string prefix = stem + std::string(kMarker) + std::to_string(::getpid()) + ".";
  const DirectoryLock lock(dir, heldDirectory);
  if (lock.held()) RemoveLeftovers(dir, stem);
  Status created;
  for (unsigned attempt = 0; attempt < 1000; ++attempt) {
    fs::path name = dir / (prefix + std::to_string(attempt));
    slot_ = Reserve(name.string());
    created = CreateLive(name, slot_, fd_);
    if (created.ok()) {
      path_ = std::move(name);
      ::flock(fd_.get(), LOCK_EX | LOCK_NB);  // a new file nobody else knows: this cannot wait
      return created;
    }
    SetState(slot_, kFree);
    slot_ = -1;
    if (created.error != EEXIST) break;
  }
  return created;
}

void TempFile::Renamed() {
  SetState(slot_, kFree);
  slot_ = -1;
  path_.clear();
  fd_.Reset();
}

void TempFile::Remove() {
  const int saved = errno;
  if (!path_.empty()) ::unlink(path_.c_str());
  Renamed();
  errno = saved;
}

void RemoveTemporaryFilesNow() {
  const int saved = errno;
  for (Pending& p : g_pending) {
    if (p.state == kLive) ::unlink(p.name);
    p.state = kFree;
  }
  errno = saved;
}

}  // namespace tova
