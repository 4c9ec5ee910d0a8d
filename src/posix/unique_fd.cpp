/*
 * Keeps each descriptor with a single owner, where -1 stands for none.
 */
#include "posix/unique_fd.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace tova::posix {

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
  if (this != &other) Reset(other.Release());
  return *this;
}

int UniqueFd::Release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

void UniqueFd::Reset(int fd) {
  // Resetting to the descriptor already held must not close it.
  if (fd_ >= 0 && fd_ != fd) ::close(fd_);
  fd_ = fd;
}

int UniqueFd::Close() {
  if (fd_ < 0) return EBADF;
  // Released before the close, so the destructor cannot close the same number again.
  const int result = ::close(Release());
  return result == 0 || errno == EINTR ? 0 : errno;
}

int OpenPipe(Pipe& pipe) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return errno;
  pipe.read.Reset(fds[0]);
  pipe.write.Reset(fds[1]);
  return 0;
}

}  // namespace tova::posix
