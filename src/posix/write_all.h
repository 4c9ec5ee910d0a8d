#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <string_view>

namespace tova::posix {

// The system's write(2), or a stand-in with its contract.
using WriteCall = ssize_t (*)(int fd, const void* bytes, size_t length);

// Writes bytes to fd, going on after short writes and interruptions, until all are written or
// a write fails. Returns 0, or the errno of the write that failed (EIO for a write that took
// nothing); bytes is left holding what was not written, so that the writer of a descriptor
// that does not block can wait for room and go on. Safe in a signal handler.
int WriteRest(int fd, std::string_view& bytes, WriteCall write = &::write);

// The same where what is left after a failure does not matter.
int WriteAll(int fd, std::string_view bytes);

}  // namespace tova::posix
