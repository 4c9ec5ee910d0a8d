#pragma once

#include <sys/types.h>

#include <functional>
#include <string_view>

#include "status/status.h"

namespace tova {

// The kernel's copy between descriptors, as copy_file_range(2) is called.
using KernelCopy = ssize_t (*)(int in, off64_t* inOffset, int out, off64_t* outOffset,
                               size_t length, unsigned flags);

// Moves the rest of `in`, from its offset to its end, to `out` at its offset. The kernel moves
// the data where it can; where it refuses (across file systems on older kernels, file systems
// without it, a source it cannot read this way) large blocks are read and handed to `write`,
// which writes them to `out` and reports how that went. A failure of the read, the copy or the
// write is reported as it came; whatever was moved by then stays in `out`.
using WriteBlock = std::function<Status(std::string_view)>;
Status TransferData(int in, int out, const WriteBlock& write, KernelCopy kernel);

// The same through the real copy_file_range.
Status TransferData(int in, int out, const WriteBlock& write);

// Reads up to n bytes of a file at an offset, as pread(2) does.
using ReadAt = std::function<ssize_t(int fd, char* into, size_t n, off_t at)>;

// Compares the copy, flushed to the disk, with the source, both from their starts: the copy's
// cached pages are dropped first, so that what is compared is what the device gives back, and
// its bytes come through readCopy. A copy that differs, is shorter or longer, or cannot be
// read back fails in words ("COPY DIFFERS").
Status VerifyCopy(int source, int copy, const ReadAt& readCopy);
Status VerifyCopy(int source, int copy);

}  // namespace tova
