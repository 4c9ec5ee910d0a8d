// The real program on a pseudo-terminal whose TERM names a terminal the screens cannot use.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "support/pty.h"
#include "support/wait.h"
#include "testkit/temp_dir.h"

namespace tova::test {
namespace {

const std::string kBinary = TOVA_BINARY_DIR "/tovacfg";

// Starts the program in dir on the pseudo-terminal, its standard error going to err.txt there;
// TERM as given, or none at all.
pid_t Start(const Pty& pty, const TempDir& dir, const std::optional<std::string>& term) {
  std::vector<std::string> env = {"PATH=/usr/bin:/bin", "LANG=C.UTF-8",
                                  "HOME=" + dir.path().string()};
  if (term) env.push_back("TERM=" + *term);
  const std::string err = (dir / "err.txt").string();
  const pid_t pid = fork();
  if (pid == 0) {
    const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (errFd < 0 || chdir(dir.path().c_str()) != 0) _exit(126);
    close(pty.master);  // else the terminal never hangs up
    dup2(pty.slave, 0);
    dup2(pty.slave, 1);
    dup2(errFd, 2);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(kBinary.c_str()), nullptr};
    execve(argv[0], argv, envp.data());
    _exit(127);
  }
  return pid;
}

// The program's exit status; -1 when it has not ended in time (it is killed then).
int ExitStatus(pid_t pid) {
  int ws = 0;
  if (!WaitUntil([&] { return waitpid(pid, &ws, WNOHANG) == pid; }, std::chrono::seconds(10))) {
    kill(pid, SIGKILL);
    waitpid(pid, &ws, 0);
    return -1;
  }
  return WIFEXITED(ws) ? WEXITSTATUS(ws) : 128 + WTERMSIG(ws);
}

bool SameModes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_lflag == b.c_lflag &&
         a.c_cflag == b.c_cflag;
}

TEST(TerminalRefusal, ATerminalWithoutAnsiCursorAddressingIsLeftUntouched) {
  for (const char* term : {"dumb", "vt52"}) {
    SCOPED_TRACE(term);
    Pty pty;
    TempDir dir;
    termios before{};
    tcgetattr(pty.slave, &before);
    EXPECT_EQ(ExitStatus(Start(pty, dir, term)), 2);
    termios after{};
    tcgetattr(pty.slave, &after);
    EXPECT_TRUE(SameModes(before, after));
    EXPECT_EQ(pty.Received(), "") << "not one byte reaches the terminal";
    const std::string err = ReadFile(dir / "err.txt");
    EXPECT_EQ(err.find('\n'), err.size() - 1) << err;
    EXPECT_NE(err.find(std::string("'") + term + "' cannot place the cursor"), std::string::npos)
        << err;
  }
}

// No TERM, or one terminfo does not know: the screens come up with plain ANSI sequences.
TEST(TerminalRefusal, AnUnsetOrUnknownTermGetsTheAnsiFallback) {
  for (const std::optional<std::string>& term :
       {std::optional<std::string>(), std::optional<std::string>("no-such-terminal")}) {
    SCOPED_TRACE(term.value_or("(no TERM)"));
    Pty pty;
    TempDir dir;
    const pid_t pid = Start(pty, dir, term);
    std::string shown;
    EXPECT_TRUE(WaitUntil([&] {
      shown += pty.Received();
      return shown.find("1st LETTER") != std::string::npos;
    })) << shown;
    EXPECT_EQ(shown.rfind("\x1b[?1049h", 0), 0u) << "the alternate screen, then the menu";
    pty.HangUp();
    EXPECT_EQ(ExitStatus(pid), 1) << "the terminal closed";
  }
}

}  // namespace
}  // namespace tova::test
