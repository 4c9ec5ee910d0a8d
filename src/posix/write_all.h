#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace tova::posix {

// The system's write(2), or a stand-in with its contract.
using WriteCall = ssize_t (*)(int fd, const void* bytes, size_t length);

// Where the bytes go, and what a write that takes nothing is reported as: for a terminal or a
// device that is an error of the device (EIO), for a file a disk with no room left (ENOSPC).
struct WriteOptions {
  off_t offset = -1;     // at the descriptor's own offset while negative, else from here on
  int noProgress = EIO;  // the errno of a write that takes nothing
};

// Writes bytes to fd, going on after short writes and interruptions, until all are written or
// a write fails. Returns 0, or the errno of the write that failed; bytes is left holding what
// was not written, so that the writer of a descriptor that does not block can wait for room
// and go on. Safe in a signal handler.
int WriteRest(int fd, std::string_view& bytes, WriteCall write = &::write);

// The same where what is left after a failure does not matter; safe in a signal handler too.
int WriteAll(int fd, std::string_view bytes, const WriteOptions& options = {});

}  // namespace tova::posix
