#include "platform/fatal_signals.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/tty.h"
#include "support/pty.h"

namespace tova {
namespace {

// Where the actions of a child say that they ran: a signal handler can reach nothing else.
int g_said = -1;
void First() {
  [[maybe_unused]] ssize_t n = write(g_said, "1", 1);
}
void Second() {
  [[maybe_unused]] ssize_t n = write(g_said, "2", 1);
}
void OwnHandler(int) {
  [[maybe_unused]] ssize_t n = write(g_said, "h", 1);
}

// Runs body in a child that then sends itself sig and, should it live on, exits with 0; gives
// what its actions said and how it ended.
template <typename Body>
std::string InChild(int sig, Body body, int& status) {
  int said[2];
  EXPECT_EQ(pipe(said), 0);
  const pid_t child = fork();
  if (child == 0) {
    close(said[0]);
    g_said = said[1];
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    body();
    raise(sig);
    _exit(0);
  }
  close(said[1]);
  std::string out;
  char c;
  while (read(said[0], &c, 1) == 1) out += c;
  close(said[0]);
  waitpid(child, &status, 0);
  return out;
}

// The actions run in the order they were added, each once, and the signal then ends the process
// as it would have; one taken back does not run.
TEST(FatalSignals, TheActionsRunInOrderThenTheSignalEndsTheProcess) {
  for (int sig : FatalSignals()) {
    SCOPED_TRACE(strsignal(sig));
    int status = 0;
    const std::string said = InChild(
        sig,
        [] {
          AddFatalSignalAction(First);
          AddFatalSignalAction(Second);
          AddFatalSignalAction(First);  // already there
        },
        status);
    EXPECT_EQ(said, "12");
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), sig);
  }
  int status = 0;
  EXPECT_EQ(InChild(
                SIGTERM,
                [] {
                  AddFatalSignalAction(First);
                  AddFatalSignalAction(Second);
                  RemoveFatalSignalAction(First);
                  AddFatalSignalAction(First);
                },
                status),
            "21");
}

// What was there before the first action is what ends the process, or not: a handler of the
// program's own, an ignored signal (nohup); with the last action taken back it is there again.
TEST(FatalSignals, TheHandlingFromBeforeTakesTheSignalOnAndComesBack) {
  struct Case {
    const char* name;
    void (*body)();
    const char* said;
    bool ended;
  };
  const Case cases[] = {
      {"own handler",
       [] {
         signal(SIGTERM, OwnHandler);
         AddFatalSignalAction(First);
       },
       "1h", false},
      {"ignored",
       [] {
         signal(SIGTERM, SIG_IGN);
         AddFatalSignalAction(First);
       },
       "", false},
      {"taken back",
       [] {
         signal(SIGTERM, OwnHandler);
         AddFatalSignalAction(First);
         RemoveFatalSignalAction(First);
       },
       "h", false},
      {"default", [] { AddFatalSignalAction(First); }, "1", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int status = 0;
    EXPECT_EQ(InChild(SIGTERM, c.body, status), c.said);
    EXPECT_EQ(WIFSIGNALED(status), c.ended);
  }
}

// The terminal is given back after the actions added before it (here its bytes go where the
// actions say that they ran), and its restore leaves with Restore: a signal after it still runs
// the others, and the resize and stop signals are handled as they were before.
TEST(FatalSignals, TheTerminalComesAfterTheOthersAndLeavesWithRestore) {
  test::Pty pty;
  int status = 0;
  std::string said = InChild(
      SIGTERM,
      [&] {
        AddFatalSignalAction(First);
        static Tty tty(pty.slave, g_said, test::PtyCaps());
      },
      status);
  EXPECT_TRUE(said.starts_with("1\x1b[")) << said;
  EXPECT_TRUE(WIFSIGNALED(status));
  said = InChild(
      SIGTERM,
      [&] {
        AddFatalSignalAction(First);
        signal(SIGWINCH, OwnHandler);
        signal(SIGTSTP, OwnHandler);
        { Tty tty(pty.slave, g_said, test::PtyCaps()); }
        raise(SIGWINCH);
        raise(SIGTSTP);
      },
      status);
  EXPECT_TRUE(said.ends_with("hh1")) << said;
  EXPECT_TRUE(WIFSIGNALED(status));
}

}  // namespace
}  // namespace tova
