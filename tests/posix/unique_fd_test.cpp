/*
 * Checks descriptor ownership against the kernel instead of the wrapper's own word: IsOpen asks
 * fcntl about the raw number, so a test sees whether a move, a release or a close really closed
 * it.
 */
#include "posix/unique_fd.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace tova::posix {
namespace {

bool IsOpen(int fd) {
  return ::fcntl(fd, F_GETFD) != -1;
}

TEST(UniqueFd, OwnershipMovesAndTheLastOwnerCloses) {
  Pipe pipe;
  ASSERT_EQ(OpenPipe(pipe), 0);
  const int r = pipe.read.get();
  UniqueFd moved(std::move(pipe.read));
  EXPECT_EQ(moved.get(), r);
  EXPECT_FALSE(pipe.read);
  EXPECT_TRUE(IsOpen(r)) << "a move closes nothing";

  // A duplicate gives target a descriptor of its own, so its closing shows on old while the pipe's
  // write end stays open.
  UniqueFd target(::dup(pipe.write.get()));
  const int old = target.get();
  ASSERT_TRUE(IsOpen(old));
  target = std::move(moved);
  EXPECT_FALSE(IsOpen(old)) << "an assignment closes what the target held";
  EXPECT_EQ(target.get(), r);
  EXPECT_FALSE(moved);
  { const UniqueFd last(std::move(target)); }
  EXPECT_FALSE(IsOpen(r));
}

TEST(UniqueFd, ReleaseKeepsTheDescriptorAndCloseSaysWhatHappened) {
  UniqueFd fd(::dup(STDERR_FILENO));
  const int raw = fd.Release();
  EXPECT_FALSE(fd);
  EXPECT_TRUE(IsOpen(raw));
  // Hands the raw number back, so that the first Close has something to close.
  fd.Reset(raw);
  EXPECT_EQ(fd.Close(), 0);
  EXPECT_FALSE(fd);
  EXPECT_FALSE(IsOpen(raw));
  EXPECT_EQ(fd.Close(), EBADF) << "nothing held, nothing closed";
}

TEST(OpenPipe, BothEndsAreClosedOnExec) {
  Pipe pipe;
  ASSERT_EQ(OpenPipe(pipe), 0);
  for (int fd : {pipe.read.get(), pipe.write.get()})
    EXPECT_TRUE(::fcntl(fd, F_GETFD) & FD_CLOEXEC) << "a child holding an end would keep it open";
}

}  // namespace
}  // namespace tova::posix
