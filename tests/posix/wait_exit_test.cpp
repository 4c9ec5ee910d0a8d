/*
 * Checks that waiting for a child tells a normal exit from a death by signal, and that a spawned
 * program does not inherit our own signal settings. Shell scripts produce the known endings; for
 * the signal state, grep reads its own entry in /proc and sends it through a pipe to the test,
 * which parses the masks.
 */
#include "posix/wait_exit.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "posix/signal_mask.h"
#include "posix/spawn.h"
#include "posix/unique_fd.h"

namespace tova::posix {
namespace {

TEST(WaitExit, TellsAnExitFromASignal) {
  const struct {
    const char* script;
    int code;
    int signal;
  } cases[] = {
      {"exit 0", 0, 0},
      {"exit 3", 3, 0},
      {"kill -TERM $$", -1, SIGTERM},
      {"kill -KILL $$", -1, SIGKILL},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    pid_t pid = 0;
    ASSERT_EQ(Spawn({"sh", "-c", c.script}, {}, {}, pid), 0);
    const Exit exit = WaitExit(pid);
    EXPECT_EQ(exit.waitError, 0);
    EXPECT_EQ(exit.code, c.code);
    EXPECT_EQ(exit.signal, c.signal);
  }
}

TEST(WaitExit, AProcessThatIsNotOurChildCannotBeWaitedFor) {
  const Exit exit = WaitExit(::getpid());
  EXPECT_EQ(exit.waitError, ECHILD);
  EXPECT_EQ(exit.code, -1);
}

// What the kernel says of a process's signal state, the lines named SigBlk and SigIgn.
std::string SignalStateOfAChild() {
  Pipe pipe;
  EXPECT_EQ(OpenPipe(pipe), 0);
  pid_t pid = 0;
  EXPECT_EQ(Spawn({"grep", "-E", "^Sig(Blk|Ign)", "/proc/self/status"}, {.out = pipe.write.get()},
                  {}, pid),
            0);
  // Our own write end has to go first: while it is open the read loop below never sees the end of
  // the pipe and hangs.
  pipe.write.Reset();
  std::string text;
  char buffer[512];
  for (ssize_t n; (n = ::read(pipe.read.get(), buffer, sizeof buffer)) > 0;)
    text.append(buffer, static_cast<size_t>(n));
  EXPECT_EQ(WaitExit(pid).code, 0);
  return text;
}

// A program started while we hold SIGPIPE blocked, or ignore it, still dies of a closed pipe.
TEST(Spawn, TheChildStartsWithNoSignalBlockedAndSigpipeAtItsDefault) {
  struct sigaction ignore {
  }, old{};
  // Ignored and blocked signals both survive an exec, so each is set up here before the child
  // starts.
  ignore.sa_handler = SIG_IGN;
  ASSERT_EQ(::sigaction(SIGPIPE, &ignore, &old), 0);
  std::string state;
  {
    const SigpipeBlock blocked;
    state = SignalStateOfAChild();
  }
  ::sigaction(SIGPIPE, &old, nullptr);
  EXPECT_NE(state.find("SigBlk:\t0000000000000000\n"), std::string::npos) << state;
  const size_t ign = state.find("SigIgn:\t");
  ASSERT_NE(ign, std::string::npos) << state;
  // The label is 8 characters and the mask 16 hex digits, with signal n at bit n - 1, so SIGPIPE
  // (13) is 0x1000.
  const unsigned long long ignored = std::stoull(state.substr(ign + 8, 16), nullptr, 16);
  EXPECT_EQ(ignored & (1ull << (SIGPIPE - 1)), 0u) << state;
}

}  // namespace
}  // namespace tova::posix
