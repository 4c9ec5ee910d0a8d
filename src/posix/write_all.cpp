#include "posix/write_all.h"

#include <unistd.h>

#include <cerrno>

namespace tova::posix {
namespace {

// The one loop behind both: a stand-in write, or pwrite(2) where an offset is given.
int WriteLoop(int fd, std::string_view& bytes, WriteOptions options, WriteCall write) {
  while (!bytes.empty()) {
    const ssize_t n = options.offset < 0 ? write(fd, bytes.data(), bytes.size())
                                         : ::pwrite(fd, bytes.data(), bytes.size(), options.offset);
    if (n > 0) {
      bytes.remove_prefix(static_cast<size_t>(n));
      if (options.offset >= 0) options.offset += n;
      continue;
    }
    if (n == 0) return options.noProgress;
    if (errno != EINTR) return errno;
  }
  return 0;
}

}  // namespace

int WriteRest(int fd, std::string_view& bytes, WriteCall write) {
  return WriteLoop(fd, bytes, {}, write);
}

int WriteAll(int fd, std::string_view bytes, const WriteOptions& options) {
  return WriteLoop(fd, bytes, options, &::write);
}

}  // namespace tova::posix
