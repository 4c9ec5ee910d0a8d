#include "files/replacement_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "files/in_place_rewrite.h"

namespace tova {
namespace {

namespace fs = std::filesystem;

constexpr int kLinkHops = 40;  // as many as the system itself follows

// A link is followed only where its owner is the one of its directory or the user running
// this, as the kernel's rule for shared directories has it: a link that another user planted
// would otherwise take a write (root's above all) wherever it points.
bool TrustedLink(const fs::path& link) {
  struct stat own {
  }, dir{};
  const fs::path parent = link.parent_path();
  if (::lstat(link.c_str(), &own) != 0 || ::stat(parent.empty() ? "." : parent.c_str(), &dir) != 0)
    return false;
  return own.st_uid == ::geteuid() || own.st_uid == dir.st_uid;
}

// Follows a chain of links to the name it ends at, whether a file stands there or not.
Status FollowLinks(fs::path path, fs::path& out) {
  for (int hop = 0; hop < kLinkHops; ++hop) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(path, ec))) {
      out = std::move(path);
      return {};
    }
    if (!TrustedLink(path)) return Status::Because("UNTRUSTED LINK", EACCES);
    const fs::path link = fs::read_symlink(path, ec);
    if (ec) return Status{ec.value()};
    path = link.is_absolute() ? link : path.parent_path() / link;
  }
  return Status{ELOOP};
}

Status SetTimes(int fd, const timespec& modified) {
  const timespec times[2] = {{0, UTIME_OMIT}, modified};
  return ::futimens(fd, times) == 0 ? Status{} : Status::OfErrno();
}

// Gives the file at from the name to where none stands yet: EEXIST where one does. A file
// system without the exclusive rename gets a link and the removal of the old name.
Status RenameWhereNoneStands(const fs::path& from, const fs::path& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return {};
  if (errno != EINVAL && errno != ENOSYS) return Status::OfErrno();
  if (::link(from.c_str(), to.c_str()) != 0) return Status::OfErrno();
  ::unlink(from.c_str());
  return {};
}

Status Sync(int fd) {
  return ::fsync(fd) == 0 ? Status{} : Status::OfErrno();
}

// Where a new file cannot be made although the file itself may be written.
bool DirectoryRefuses(int error) {
  return error == EACCES || error == EPERM;
}

}  // namespace

bool IsWriteProtected(const fs::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0222) == 0;
}

ReplacementFile::ReplacementFile(const fs::path& target, Fallback fallback)
    : target_(target), fallback_(fallback) {}

ReplacementFile::~ReplacementFile() {
  const int saved = errno;
  temp_.Remove();
  inPlaceFd_.Reset();
  // The platform's counterpart of a device error that ends a program is back in force.
  if (guarding_) ::sigaction(SIGXFSZ, &savedXfsz_, nullptr);
  errno = saved;
}

Status ReplacementFile::Create() {
  if (!guarding_) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    guarding_ = ::sigaction(SIGXFSZ, &ignore, &savedXfsz_) == 0;
  }
  // A link is replaced at the name it ends at, as writing through it would have done, when an
  // ordinary file or nothing stands there. One to a device, a FIFO or a directory is replaced
  // itself: a rename must never put a file in place of /dev/zero.
  fs::path end;
  if (Status followed = FollowLinks(target_, end); !followed.ok()) return followed;
  struct stat st {};
  if (::stat(end.c_str(), &st) != 0 || S_ISREG(st.st_mode)) target_ = end;
  oldExists_ = ::stat(target_.c_str(), &old_) == 0 && S_ISREG(old_.st_mode);
  // A file nobody may write to is write-protected: replacing it by rename would get round
  // what overwriting it in place is refused, so it is refused here too.
  if (oldExists_ && (old_.st_mode & 0222) == 0) return Status{EACCES};
  const bool inPlaceAllowed = fallback_ == Fallback::kInPlace && oldExists_;
  if (inPlaceAllowed && old_.st_nlink > 1) return OpenInPlace();
  Status created = temp_.Create(target_, heldDirectory_);
  if (!created.ok())
    return inPlaceAllowed && DirectoryRefuses(created.error) ? OpenInPlace() : created;
  KeepOwner();
  return created;
}

// The old file's owner and group (when we may give them), then its permissions, which a change
// of owner may have cut. What may not be given stays as a new file has it.
void ReplacementFile::KeepOwner() {
  if (!oldExists_) return;
  struct stat now {};
  if (::fstat(fd(), &now) == 0 && (now.st_uid != old_.st_uid || now.st_gid != old_.st_gid)) {
    const bool given = ::fchown(fd(), old_.st_uid, old_.st_gid) == 0 ||
                       ::fchown(fd(), static_cast<uid_t>(-1), old_.st_gid) == 0;
    static_cast<void>(given);
  }
  ::fchmod(fd(), old_.st_mode & 07777);
}

// Read as well as written: what the new content covers is kept to be put back on a failure.
Status ReplacementFile::OpenInPlace() {
  inPlaceFd_.Reset(
      ::open(target_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW));
  return inPlaceFd_ ? Status{} : Status::OfErrno();
}

Status ReplacementFile::Write(std::string_view bytes) {
  // Kept for a rewrite in place also while a temporary file is written: the rename may be
  // refused where the file may be written all the same (a sticky directory).
  if (fallback_ == Fallback::kInPlace) inPlaceContent_.append(bytes);
  return inPlace() ? Status{} : WriteToFile(fd(), bytes);
}

Status ReplacementFile::SetModified(const timespec& when) {
  modified_ = when;
  return inPlace() ? Status{} : SetTimes(fd(), when);
}

Status ReplacementFile::Flush() {
  if (inPlace()) return FlushInPlace();
  if (fd() < 0) return Status{EBADF};
  const Status synced = Sync(fd());
  flushed_ = synced.ok();
  return synced;
}

Status ReplacementFile::FlushInPlace() {
  const Status rewritten = RewriteInPlace(inPlaceFd_.get(), inPlaceContent_, [this](int fd) {
    if (modified_)
      if (Status timed = SetTimes(fd, *modified_); !timed.ok()) return timed;
    return Sync(fd);
  });
  flushed_ = rewritten.ok();
  return rewritten;
}

// The rename was refused although the file may be written: it is rewritten in place instead,
// where that is allowed.
Status ReplacementFile::RewriteInsteadOfRename(Status refused) {
  if (fallback_ != Fallback::kInPlace || !oldExists_ || !DirectoryRefuses(refused.error))
    return refused;
  temp_.Remove();
  if (!OpenInPlace().ok()) return refused;
  return FlushInPlace();
}

Status ReplacementFile::Replace() {
  if (!flushed_) return Status{EBADF};  // not flushed, or nothing to put in place
  if (inPlace()) return {};
  if (noReplace_) {
    if (Status moved = RenameWhereNoneStands(temp_.path(), target_); !moved.ok()) return moved;
  } else if (::rename(temp_.path().c_str(), target_.c_str()) != 0) {
    return RewriteInsteadOfRename(Status::OfErrno());
  }
  temp_.Renamed();
  // Make the rename itself durable; a failure here leaves a complete file either way.
  const fs::path dir = target_.parent_path();
  const posix::UniqueFd directory(
      ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (directory) ::fsync(directory.get());
  return {};
}

Status ReplacementFile::Commit() {
  Status flushed = Flush();
  return flushed.ok() ? Replace() : flushed;
}

}  // namespace tova
