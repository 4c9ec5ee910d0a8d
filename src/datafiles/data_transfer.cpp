#include "datafiles/data_transfer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace tova {
namespace {

constexpr size_t kKernelChunk = size_t{1} << 30;  // one call moves up to this much
constexpr size_t kBlockSize = size_t{256} << 10;  // the read and write loop's blocks

// The answers of a kernel that cannot copy these two files itself, as opposed to a failure
// of the disks (EIO, ENOSPC, EFBIG), which ends the copy.
bool Refused(int error) {
  return error == EXDEV || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP ||
         error == ENOTSUP || error == EBADF;
}

Status ReadAndWrite(int in, const WriteBlock& write) {
  std::vector<char> block(kBlockSize);
  for (;;) {
    const ssize_t n = ::read(in, block.data(), block.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Status::OfErrno();
    if (n == 0) return {};
    Status written = write(std::string_view(block.data(), static_cast<size_t>(n)));
    if (!written.ok()) return written;
  }
}

constexpr size_t kCompareBlock = size_t{4} << 20;

// Fills out from fd at `at` as far as the file goes; how much that was, or -1 (errno set).
ssize_t ReadFull(const ReadAt& read, int fd, char* out, size_t n, off_t at) {
  size_t got = 0;
  while (got < n) {
    const ssize_t r = read(fd, out + got, n - got, at + static_cast<off_t>(got));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return -1;
    if (r == 0) break;
    got += static_cast<size_t>(r);
  }
  return static_cast<ssize_t>(got);
}

Status Differs() {
  return Status::Because("COPY DIFFERS", EIO);
}

}  // namespace

Status VerifyCopy(int source, int copy, const ReadAt& readCopy) {
  // Written back already (the caller flushed it), the copy's pages can be dropped; what is
  // read next comes from the device.
  ::posix_fadvise(copy, 0, 0, POSIX_FADV_DONTNEED);
  ::posix_fadvise(copy, 0, 0, POSIX_FADV_SEQUENTIAL);
  const ReadAt readSource = [](int fd, char* into, size_t n, off_t at) {
    return ::pread(fd, into, n, at);
  };
  std::vector<char> want(kCompareBlock), got(kCompareBlock);
  for (off_t at = 0;; at += static_cast<off_t>(kCompareBlock)) {
    const ssize_t a = ReadFull(readSource, source, want.data(), want.size(), at);
    if (a < 0) return Status::OfErrno();
    const ssize_t b = ReadFull(readCopy, copy, got.data(), got.size(), at);
    if (b < 0) return Status::Because("COPY UNREADABLE", errno != 0 ? errno : EIO);
    if (a != b || std::memcmp(want.data(), got.data(), static_cast<size_t>(a)) != 0)
      return Differs();
    if (static_cast<size_t>(a) < kCompareBlock) return {};
  }
}

Status VerifyCopy(int source, int copy) {
  return VerifyCopy(source, copy, [](int fd, char* into, size_t n, off_t at) {
    return ::pread(fd, into, n, at);
  });
}

Status TransferData(int in, int out, const WriteBlock& write, KernelCopy kernel) {
  for (;;) {
    const ssize_t n = kernel(in, nullptr, out, nullptr, kKernelChunk, 0);
    if (n > 0) continue;
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && !Refused(errno)) return Status::OfErrno();
    // The end as far as the kernel copy goes, or a refusal: the loop takes over from the
    // offsets the kernel left. At a true end it reads nothing; a file whose size the kernel
    // does not know (as in /proc) shows its content to a read.
    return ReadAndWrite(in, write);
  }
}

Status TransferData(int in, int out, const WriteBlock& write) {
  return TransferData(in, out, write, &::copy_file_range);
}

}  // namespace tova
