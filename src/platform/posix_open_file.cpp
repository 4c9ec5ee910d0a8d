/*
 * Carries out reads, writes, locking and attribute changes on one open descriptor and reports
 * failures as a Status. System calls that fail leave their reason in errno, which is turned into a
 * Status before anything else runs; WriteAll instead returns its error, which Written converts. On
 * destruction the closing callback runs first, then the descriptor is given up.
 */
#include "platform/posix_open_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/posix_errors.h"
#include "posix/write_all.h"

namespace tova {
namespace {

FileKind KindOf(mode_t mode) {
  if (S_ISREG(mode)) return FileKind::kFile;
  if (S_ISDIR(mode)) return FileKind::kDirectory;
  if (S_ISLNK(mode)) return FileKind::kLink;
  return FileKind::kOther;
}

// A read, tried again while a signal interrupts it; got is how much it read.
template <typename ReadCall>
Status Retried(ReadCall read, std::size_t& got) {
  for (;;) {
    const ssize_t n = read();
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return ErrnoStatus();
    // Set only on success; a failed read leaves the caller's value alone. Zero is a success too,
    // and means end of file when bytes were asked for.
    got = static_cast<std::size_t>(n);
    return {};
  }
}

Status Written(int error) {
  return error == 0 ? Status{} : ErrnoStatus(error);
}

}  // namespace

FileInfo InfoOf(const struct stat& st) {
  FileInfo info;
  info.kind = KindOf(st.st_mode);
  info.size = static_cast<std::uint64_t>(st.st_size);
  info.links = static_cast<std::uint64_t>(st.st_nlink);
  // True only when owner, group and others all lack write permission: 0444 is protected, 0644 is
  // not.
  info.writeProtected = (st.st_mode & 0222) == 0;
  info.modified = {st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
  // The mask drops the file type but keeps the set-user-ID, set-group-ID and sticky bits with the
  // permissions.
  info.owner = {st.st_uid, st.st_gid, static_cast<std::uint32_t>(st.st_mode & 07777)};
  info.device = static_cast<std::uint64_t>(st.st_dev);
  info.node = static_cast<std::uint64_t>(st.st_ino);
  return info;
}

PosixOpenFile::~PosixOpenFile() {
  // Cleaning up may change errno, which code leaving on a failure may still have to read.
  const int saved = errno;
  if (closed_) closed_();
  fd_.Reset();
  errno = saved;
}

Status PosixOpenFile::Info(FileInfo& out) {
  struct stat st {};
  if (::fstat(fd(), &st) != 0) return ErrnoStatus();
  out = InfoOf(st);
  return {};
}

Status PosixOpenFile::Read(std::span<char> into, std::size_t& got) {
  return Retried([&] { return ::read(fd(), into.data(), into.size()); }, got);
}

// Unlike Read, pread leaves the file position where it was.
Status PosixOpenFile::ReadAt(std::uint64_t at, std::span<char> into, std::size_t& got) {
  return Retried([&] { return ::pread(fd(), into.data(), into.size(), static_cast<off_t>(at)); },
                 got);
}

Status PosixOpenFile::Write(std::string_view bytes) {
  return Written(posix::WriteAll(fd(), bytes, {.noProgress = ENOSPC}));
}

Status PosixOpenFile::WriteAt(std::uint64_t at, std::string_view bytes) {
  return Written(
      posix::WriteAll(fd(), bytes, {.offset = static_cast<off_t>(at), .noProgress = ENOSPC}));
}

Status PosixOpenFile::Truncate(std::uint64_t length) {
  return ::ftruncate(fd(), static_cast<off_t>(length)) == 0 ? Status{} : ErrnoStatus();
}

Status PosixOpenFile::Reserve(std::uint64_t at, std::uint64_t length) {
  rlimit limit{};
  // Checked before any space is taken: with a limit of 1000, 200 bytes at 900 would end at 1100
  // and are refused, while 100 bytes just fit.
  if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
      at + length > limit.rlim_cur)
    return ErrnoStatus(EFBIG);
  // The space is set aside without changing the file's visible size, so readers see no added
  // zeros.
  if (::fallocate(fd(), FALLOC_FL_KEEP_SIZE, static_cast<off_t>(at), static_cast<off_t>(length)) ==
      0)
    return {};
  // A file system that cannot reserve says nothing of the room: the writes will.
  return errno == ENOSPC || errno == EFBIG || errno == EIO ? ErrnoStatus() : Status{};
}

Status PosixOpenFile::SetModified(const FileTime& when) {
  // The first entry is the access time, which UTIME_OMIT leaves untouched.
  const timespec times[2] = {
      {0, UTIME_OMIT}, {static_cast<time_t>(when.seconds), static_cast<long>(when.nanoseconds)}};
  return ::futimens(fd(), times) == 0 ? Status{} : ErrnoStatus();
}

Status PosixOpenFile::Flush() {
  return ::fsync(fd()) == 0 ? Status{} : ErrnoStatus();
}

Status PosixOpenFile::TryLock() {
  for (;;) {
    // LOCK_NB makes a lock held elsewhere fail at once with EWOULDBLOCK instead of waiting; only
    // an interrupted call is repeated.
    if (::flock(fd(), LOCK_EX | LOCK_NB) == 0) return {};
    if (errno != EINTR) return ErrnoStatus();
  }
}

// The owner and group first (when we may give them), then the permissions, which a change of
// owner may have cut.
void PosixOpenFile::TakeOwnerOf(const FileInfo& old) {
  struct stat now {};
  if (::fstat(fd(), &now) == 0 && (now.st_uid != old.owner.user || now.st_gid != old.owner.group)) {
    // If both cannot be given, the group alone is tried; a user ID of -1 leaves the owner as it
    // is. Failure of both is not reported, and the permissions are set either way.
    const bool given = ::fchown(fd(), old.owner.user, old.owner.group) == 0 ||
                       ::fchown(fd(), static_cast<uid_t>(-1), old.owner.group) == 0;
    static_cast<void>(given);
  }
  ::fchmod(fd(), static_cast<mode_t>(old.owner.permissions));
}

}  // namespace tova
