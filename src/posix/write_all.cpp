#include "posix/write_all.h"

#include <unistd.h>

#include <cerrno>

namespace tova::posix {

int WriteRest(int fd, std::string_view& bytes, WriteCall write) {
  while (!bytes.empty()) {
    const ssize_t n = write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<size_t>(n));
      continue;
    }
    if (n == 0) return EIO;
    if (errno != EINTR) return errno;
  }
  return 0;
}

int WriteAll(int fd, std::string_view bytes) {
  return WriteRest(fd, bytes);
}

}  // namespace tova::posix
