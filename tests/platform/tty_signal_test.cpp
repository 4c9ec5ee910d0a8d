// Signals that end the program: the temporary file being written goes, the terminal is given
// back, and the process ends by the signal as it would have without the handler.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "datafiles/file_services.h"
#include "platform/tty.h"
#include "support/pty.h"
#include "support/test_session.h"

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

// Waits up to a few seconds for the condition.
template <typename Condition>
bool Eventually(Condition done) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (!done()) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  return true;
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
      Tty tty(pty.slave, pty.slave, test::PtyCaps());
      tty.Write("frame");  // the first frame takes the alternate screen
      for (;;)
        if (copying)
          CopyFile(session, "A:CUSTOMER.RAN", "CUSTOMER.RAN");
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
// from outside at any other time it ends the program like the others.
TEST_F(FatalSignal, TheFileSizeSignalGivesTheTerminalBack) {
  const pid_t child = StartChild(false);
  std::string received;
  ASSERT_TRUE(Eventually([&] {
    received += pty.Received();
    return received.find(kEnter) != std::string::npos;
  }));
  EndBy(child, SIGXFSZ, received);
}

}  // namespace
}  // namespace tova
