#include "platform/term_caps.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/scoped_env.h"

namespace tova {
namespace {

TermCaps CapsFor(const std::string& term) {
  test::ScopedEnv env;
  env.Set("TERM", term);
  const int fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  TermCaps caps = QueryTermCaps(fd);
  ::close(fd);
  return caps;
}

TEST(TermCaps, TerminalsWithCursorShapesGetTheUsersOwnShapeBack) {
  for (const char* term : {"tmux-256color", "xterm-256color"}) {
    SCOPED_TRACE(term);
    TermCaps caps = CapsFor(term);
    EXPECT_TRUE(caps.cursorShape);
    EXPECT_EQ(caps.resetShape, "\x1b[0 q") << "not a fixed shape such as the steady block";
    EXPECT_GE(caps.colours, 16);
  }
  for (const char* term : {"screen", "linux"}) {
    SCOPED_TRACE(term);
    TermCaps caps = CapsFor(term);
    EXPECT_FALSE(caps.cursorShape);
    EXPECT_EQ(caps.colours, 8);
  }
}

}  // namespace
}  // namespace tova
