/*
 * Closes a directory on construction and reopens it in Open or the destructor by the means that
 * closed it: the immutable flag for root, the permission bits for anyone else.
 */
#include "support/closed_directory.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tova::test {
namespace {

bool SetImmutable(const std::filesystem::path& dir, bool on) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  int flags = 0;
  bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (ok) {
    // The set call replaces all flags at once, so the ones read before are carried over.
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    ok = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  ::close(fd);
  return ok;
}

}  // namespace

ClosedDirectory::ClosedDirectory(const std::filesystem::path& dir) : dir_(dir) {
  if (::geteuid() == 0) {
    immutable_ = closed_ = SetImmutable(dir_, true);
  } else {
    closed_ = ::chmod(dir_.c_str(), 0555) == 0;
  }
}

ClosedDirectory::~ClosedDirectory() {
  Open();
}

void ClosedDirectory::Open() {
  // This makes the destructor do nothing after an early Open.
  if (!closed_) return;
  if (immutable_)
    SetImmutable(dir_, false);
  else
    ::chmod(dir_.c_str(), 0755);
  closed_ = false;
}

}  // namespace tova::test
