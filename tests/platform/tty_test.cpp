#include "platform/tty.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "posix/signal_mask.h"
#include "posix/unique_fd.h"
#include "support/pty.h"

namespace tova {
namespace {

// An output nobody reads any more: the write that fails is the one whose error is told, and the
// terminal is still given back through the input's modes.
TEST(Tty, AWriteThatFailsTellsItsOwnError) {
  test::Pty pty;
  posix::Pipe pipe;
  ASSERT_EQ(posix::OpenPipe(pipe), 0);
  pipe.read.Reset();
  const posix::SigpipeBlock quiet;
  Tty tty(pty.slave, pipe.write.get(), test::PtyCaps());
  try {
    tty.Write("frame");
    FAIL() << "the write cannot succeed";
  } catch (const TerminalGone& gone) {
    EXPECT_EQ(std::string(gone.what()),
              std::string("cannot write to the terminal: ") + std::strerror(EPIPE));
  }
}

}  // namespace
}  // namespace tova
