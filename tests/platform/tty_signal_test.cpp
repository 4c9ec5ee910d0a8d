// Signals that end the program: the temporary file being written goes, the terminal is given
// back, and the process ends by the signal as it would have without the handler.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "datafiles/file_services.h"
#include "platform/fatal_signals.h"
#include "platform/temporary_files.h"
#include "platform/tty.h"
#include "support/pty.h"
#include "support/test_session.h"
#include "support/wait.h"

namespace tova {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

constexpr std::string_view kEnter = "\x1b[?1049h";
constexpr std::string_view kLeave = "\x1b[?1049l";

// Whether dir holds a temporary file; of the process pid only, when one is given.
bool HasTempFile(const fs::path& dir, pid_t pid = 0) {
  const std::string marker = pid ? ".new." + std::to_string(pid) + "." : ".new.";
  for (auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().find(marker) != std::string::npos) return true;
  return false;
}

// Waits up to a few seconds for the condition, looking often: a temporary file lasts only as
// long as one copy.
template <typename Condition>
bool Eventually(Condition done) {
  return test::WaitUntil(done, std::chrono::seconds(5), std::chrono::microseconds(100));
}

class FatalSignal : public ::testing::Test, public test::TestSession {
 protected:
  FatalSignal() {
    session.drives.directories['A'] = driveA.path();
    WriteFile(dir / "CUSTOMER.RAN", "old");
    WriteFile(driveA / "CUSTOMER.RAN", std::string(16 << 20, 'n'));
    tcgetattr(pty.slave, &before);
  }

  // A child on the terminal that restores the data file from drive A over and over, or, not
  // copying, waits for its end.
  pid_t StartChild(bool copying) {
    const pid_t child = fork();
    if (child == 0) {
      setsid();
      const rlimit noCore{0, 0};  // SIGQUIT and SIGXFSZ would leave a core file
      setrlimit(RLIMIT_CORE, &noCore);
      AddFatalSignalAction(RemoveTemporaryFilesNow);  // as the program's start does
      Tty tty(pty.slave, pty.slave, test::PtyCaps());
      tty.Write("frame");  // the first frame takes the alternate screen
      for (;;)
        if (copying)
          CopyFile(PlacesOf(session), "A:CUSTOMER.RAN", "CUSTOMER.RAN");
        else
          pause();
    }
    return child;
  }

  // Sends sig and checks the end: by the signal, the terminal's modes and screen given back.
  void EndBy(pid_t child, int sig, std::string received) {
    kill(child, sig);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), sig);
    termios after{};
    tcgetattr(pty.slave, &after);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
    received += pty.Received();
    EXPECT_NE(received.rfind(kLeave), std::string::npos);
    EXPECT_GT(received.rfind(kLeave), received.rfind(kEnter));
  }

  TempDir driveA;
  test::Pty pty;
  termios before{};
};

TEST_F(FatalSignal, MidCopyTheTemporaryFileGoesAndTheTerminalComesBack) {
  for (int sig : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
    SCOPED_TRACE(strsignal(sig));
    const pid_t child = StartChild(true);
    ASSERT_TRUE(Eventually([&] { return HasTempFile(dir.path(), child); }));
    EndBy(child, sig, "");
    EXPECT_FALSE(HasTempFile(dir.path()));
    const std::string data = ReadFile(dir / "CUSTOMER.RAN");
    EXPECT_TRUE(data == "old" || data == ReadFile(driveA / "CUSTOMER.RAN"));
  }
}

// The file size limit's signal is ignored while a file is written (the write fails instead);
// from outside at any other time it ends the program like the others. So do the signals a
// user or a timer sends less often.
TEST_F(FatalSignal, EverySignalThatEndsTheProgramGivesTheTerminalBack) {
  for (int sig : {SIGXFSZ, SIGPIPE, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGSYS, SIGTRAP,
                  SIGRTMIN}) {
    SCOPED_TRACE(strsignal(sig));
    const pid_t child = StartChild(false);
    std::string received;
    ASSERT_TRUE(Eventually([&] {
      received += pty.Received();
      return received.find(kEnter) != std::string::npos;
    }));
    EndBy(child, sig, received);
  }
}

// Mid-copy, the signals a timer or another program sends remove the temporary file too.
TEST_F(FatalSignal, MidCopyTheLessCommonSignalsRemoveTheTemporaryFile) {
  for (int sig : {SIGUSR1, SIGALRM, SIGPIPE}) {
    SCOPED_TRACE(strsignal(sig));
    const pid_t child = StartChild(true);
    ASSERT_TRUE(Eventually([&] { return HasTempFile(dir.path(), child); }));
    EndBy(child, sig, "");
    EXPECT_FALSE(HasTempFile(dir.path()));
  }
}

// A line of /proc/<pid>/status read as a signal mask ("SigBlk", "ShdPnd").
bool InMask(pid_t pid, const std::string& field, int sig) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.starts_with(field + ":"))
      return (std::stoull(line.substr(field.size() + 1), nullptr, 16) >> (sig - 1)) & 1;
  return false;
}

// Whether the process is asleep (in a system call that waits).
bool Sleeping(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string all((std::istreambuf_iterator<char>(stat)), {});
  const size_t end = all.rfind(')');
  return end != std::string::npos && all.size() > end + 2 && all[end + 2] == 'S';
}

// Fills the pipe to the last byte: the next write waits until the other side reads.
void FillPipe(int fd) {
  const int flags = fcntl(fd, F_GETFL);
  fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  const std::string block(4096, 'x');
  while (write(fd, block.data(), block.size()) > 0) {
  }
  while (write(fd, "x", 1) > 0) {
  }
  fcntl(fd, F_SETFL, flags);
}

// A terminal slow to take the restoring bytes, and a second signal meanwhile: whether the
// restore was begun by the program's own end or by a first signal, it is finished before the
// signal ends the process, and the terminal's modes come back.
TEST_F(FatalSignal, ASignalDuringTheRestoreLetsItFinish) {
  for (bool byFirstSignal : {false, true}) {
    SCOPED_TRACE(byFirstSignal ? "restoring after SIGHUP" : "restoring at the end");
    int out[2], ready[2];
    ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
    ASSERT_EQ(pipe2(ready, O_CLOEXEC), 0);
    const pid_t child = fork();
    if (child == 0) {
      setsid();
      Tty tty(pty.slave, out[1], test::PtyCaps());
      FillPipe(out[1]);
      [[maybe_unused]] ssize_t n = write(ready[1], "r", 1);
      if (byFirstSignal) raise(SIGHUP);
      tty.Restore();
      _exit(0);
    }
    close(out[1]);
    close(ready[1]);
    char r;
    ASSERT_EQ(read(ready[0], &r, 1), 1);
    close(ready[0]);
    // Stalled in the restore's write: the first signal's handler has begun, where there is one.
    ASSERT_TRUE(Eventually(
        [&] { return Sleeping(child) && (!byFirstSignal || InMask(child, "SigBlk", SIGHUP)); }));
    kill(child, SIGTERM);
    // It ends by the signal at once, or holds the signal until the restore is done.
    int status = 0;
    ASSERT_TRUE(Eventually([&] {
      return InMask(child, "ShdPnd", SIGTERM) || InMask(child, "SigPnd", SIGTERM) ||
             waitpid(child, &status, WNOHANG) == child;
    }));
    char buf[4096];
    while (read(out[0], buf, sizeof buf) > 0) {
    }
    close(out[0]);
    if (!WIFSIGNALED(status)) {
      ASSERT_EQ(waitpid(child, &status, 0), child);
    }
    EXPECT_TRUE(WIFSIGNALED(status));
    termios after{};
    tcgetattr(pty.slave, &after);
    EXPECT_EQ(after.c_lflag, before.c_lflag);
    EXPECT_EQ(after.c_iflag, before.c_iflag);
  }
}

}  // namespace
}  // namespace tova
