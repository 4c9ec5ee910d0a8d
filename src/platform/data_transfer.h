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
// Where given, moved is told the offset of `out` each time a piece of kTransferPiece bytes
// more has gone, and a failure it reports ends the copy.
using WriteBlock = std::function<Status(std::string_view)>;
using Transferred = std::function<Status(off_t end)>;
inline constexpr size_t kTransferPiece = size_t{8} << 20;
Status TransferData(int in, int out, const WriteBlock& write, KernelCopy kernel,
                    const Transferred& moved = {});

// The same through the real copy_file_range.
Status TransferData(int in, int out, const WriteBlock& write, const Transferred& moved = {});

}  // namespace tova
