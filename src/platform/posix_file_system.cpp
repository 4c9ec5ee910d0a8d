#include "platform/posix_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "platform/copy_check.h"
#include "platform/data_transfer.h"
#include "platform/posix_errors.h"
#include "platform/posix_open_file.h"
#include "platform/temporary_files.h"
#include "posix/signal_mask.h"

namespace tova {
namespace {

namespace fs = std::filesystem;

// No open waits on a FIFO or a device, or makes a terminal ours.
int FlagsOf(OpenMode mode) {
  switch (mode) {
    case OpenMode::kRead:
      return O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    case OpenMode::kReadNoLink:
      return O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    case OpenMode::kReadWrite:
      return O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    case OpenMode::kDirectory:
      return O_RDONLY | O_DIRECTORY | O_CLOEXEC;
  }
  return O_RDONLY | O_CLOEXEC;
}

Status StatWith(int (*call)(const char*, struct stat*), const fs::path& path, FileInfo& out) {
  struct stat st {};
  if (call(path.c_str(), &st) != 0) return ErrnoStatus();
  out = InfoOf(st);
  return {};
}

// Creates the file at path and marks its slot live with every signal held off in between: a
// fatal signal that came after the file existed but before its name was live would leave it
// behind. A signal that arrives meanwhile is taken once the slot is live, and so removes it.
posix::UniqueFd CreateLive(const fs::path& path, int slot) {
  const posix::AllSignalsHeld held;
  posix::UniqueFd fd(
      ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
  if (fd) MarkTemporaryLive(slot);
  return fd;
}

int FdOf(OpenFile& file) {
  return static_cast<PosixOpenFile&>(file).fd();
}

// The copy's check on its descriptors (platform/copy_check).
class ReadBack : public CopyCheck {
 public:
  ReadBack(int source, int copy, const ReadAt& readCopy) : check_(source, copy, readCopy) {}
  Status Grown(std::uint64_t end) override { return check_.Grown(static_cast<off_t>(end)); }
  Status Finish() override { return check_.Finish(); }

 private:
  DescriptorCopyCheck check_;
};

}  // namespace

Status PosixFileSystem::Stat(const fs::path& path, FileInfo& out) {
  return StatWith(&::stat, path, out);
}

Status PosixFileSystem::LinkStat(const fs::path& path, FileInfo& out) {
  return StatWith(&::lstat, path, out);
}

Status PosixFileSystem::ReadLink(const fs::path& path, fs::path& out) {
  std::error_code ec;
  out = fs::read_symlink(path, ec);
  return ec ? ErrnoStatus(ec.value()) : Status{};
}

bool PosixFileSystem::MayFollowLink(const fs::path& link) {
  struct stat own {
  }, dir{};
  const fs::path parent = link.parent_path();
  if (::lstat(link.c_str(), &own) != 0 || ::stat(parent.empty() ? "." : parent.c_str(), &dir) != 0)
    return false;
  return own.st_uid == ::geteuid() || own.st_uid == dir.st_uid;
}

std::function<void()> PosixFileSystem::HoldSizeLimit() {
  if (writers_++ == 0) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ignoring_ = ::sigaction(SIGXFSZ, &ignore, &saved_) == 0;
  }
  return [this] {
    // The platform's counterpart of a device error that ends a program is back in force.
    if (--writers_ == 0 && ignoring_) ::sigaction(SIGXFSZ, &saved_, nullptr);
  };
}

Status PosixFileSystem::Open(const fs::path& path, OpenMode mode, File& out) {
  posix::UniqueFd fd(::open(path.c_str(), FlagsOf(mode)));
  if (!fd) return ErrnoStatus();
  out = std::make_unique<PosixOpenFile>(
      std::move(fd), mode == OpenMode::kReadWrite ? HoldSizeLimit() : std::function<void()>{});
  return {};
}

Status PosixFileSystem::CreateTemporary(const fs::path& path, File& out) {
  const int slot = ReserveTemporaryName(path.native());
  posix::UniqueFd fd = CreateLive(path, slot);
  if (!fd) {
    const Status failed = ErrnoStatus();
    ReleaseTemporaryName(slot);
    return failed;
  }
  ::flock(fd.get(), LOCK_EX | LOCK_NB);  // a new file nobody else knows: this cannot wait
  std::function<void()> release = HoldSizeLimit();
  out = std::make_unique<PosixOpenFile>(std::move(fd), [slot, release = std::move(release)] {
    ReleaseTemporaryName(slot);
    release();
  });
  return {};
}

Status PosixFileSystem::Remove(const fs::path& path) {
  return ::unlink(path.c_str()) == 0 ? Status{} : ErrnoStatus();
}

Status PosixFileSystem::Rename(const fs::path& from, const fs::path& to) {
  return ::rename(from.c_str(), to.c_str()) == 0 ? Status{} : ErrnoStatus();
}

// A file system without the exclusive rename gets a link and the removal of the old name.
Status PosixFileSystem::RenameNew(const fs::path& from, const fs::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return {};
  if (errno != EINVAL && errno != ENOSYS) return ErrnoStatus();
  if (::link(from.c_str(), to.c_str()) != 0) return ErrnoStatus();
  ::unlink(from.c_str());
  return {};
}

Status PosixFileSystem::ListDirectory(const fs::path& dir,
                                      const std::function<bool(std::string_view name)>& each) {
  DIR* d = ::opendir(dir.c_str());
  if (!d) return ErrnoStatus();
  Status listed;
  for (;;) {
    errno = 0;
    const dirent* e = ::readdir(d);
    if (!e) {
      if (errno != 0) listed = ErrnoStatus();
      break;
    }
    const std::string_view name = e->d_name;
    if (name == "." || name == "..") continue;
    if (!each(name)) break;
  }
  ::closedir(d);
  return listed;
}

Status PosixFileSystem::CopyRest(OpenFile& from, OpenFile& to, const Moved& moved) {
  Transferred told;
  if (moved) told = [&moved](off_t end) { return moved(static_cast<std::uint64_t>(end)); };
  return TransferData(
      FdOf(from), FdOf(to), [&to](std::string_view block) { return to.Write(block); }, told);
}

std::unique_ptr<CopyCheck> PosixFileSystem::CheckCopy(OpenFile& source, OpenFile& copy) {
  return std::make_unique<ReadBack>(FdOf(source), FdOf(copy), readCopy_);
}

std::uint64_t PosixFileSystem::ProcessId() {
  return static_cast<std::uint64_t>(::getpid());
}

void PosixFileSystem::Pause(std::chrono::milliseconds length) {
  std::this_thread::sleep_for(length);
}

}  // namespace tova
