#include "platform/data_transfer.h"

#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/posix_errors.h"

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

// Tells moved of every whole piece gone since it was told last.
Status Report(int out, const Transferred& moved, off_t& told) {
  if (!moved) return {};
  const off_t now = ::lseek(out, 0, SEEK_CUR);
  if (now < told + static_cast<off_t>(kTransferPiece)) return {};
  told = now;
  return moved(now);
}

Status ReadAndWrite(int in, int out, const WriteBlock& write, const Transferred& moved,
                    off_t& told) {
  std::vector<char> block(kBlockSize);
  for (;;) {
    if (Status reported = Report(out, moved, told); !reported.ok()) return reported;
    const ssize_t n = ::read(in, block.data(), block.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return ErrnoStatus();
    if (n == 0) return {};
    Status written = write(std::string_view(block.data(), static_cast<size_t>(n)));
    if (!written.ok()) return written;
  }
}

}  // namespace

Status TransferData(int in, int out, const WriteBlock& write, KernelCopy kernel,
                    const Transferred& moved) {
  off_t told = 0;
  for (;;) {
    const ssize_t n = kernel(in, nullptr, out, nullptr, moved ? kTransferPiece : kKernelChunk, 0);
    if (n > 0) {
      if (Status reported = Report(out, moved, told); !reported.ok()) return reported;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && !Refused(errno)) return ErrnoStatus();
    // The end as far as the kernel copy goes, or a refusal: the loop takes over from the
    // offsets the kernel left. At a true end it reads nothing; a file whose size the kernel
    // does not know (as in /proc) shows its content to a read.
    return ReadAndWrite(in, out, write, moved, told);
  }
}

Status TransferData(int in, int out, const WriteBlock& write, const Transferred& moved) {
  return TransferData(in, out, write, &::copy_file_range, moved);
}

}  // namespace tova
