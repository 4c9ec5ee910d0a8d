// --set ended by a signal at any moment: its temporary file goes with it, and TOVA.CNF is the
// old file or the new one, whole.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "settings/settings_file.h"
#include "testkit/disk.h"
#include "testkit/kill_moments.h"
#include "testkit/temp_dir.h"

namespace tova::test {
namespace {

namespace fs = std::filesystem;

const std::string kBinary = TOVA_BINARY_DIR "/tovacfg";
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT, SIGUSR1, SIGALRM, SIGPIPE};

// `tovacfg --set CategoryName1=<value>` in dir, quiet, the signals at their default action as
// a shell leaves them.
pid_t StartSet(const fs::path& dir, const std::string& value) {
  const std::string arg = "CategoryName1=" + value;
  const pid_t child = fork();
  if (child == 0) {
    const int null = open("/dev/null", O_RDWR);
    for (int fd = 0; fd <= 2; ++fd) dup2(null, fd);
    const rlimit noCore{0, 0};  // SIGQUIT would leave a core file
    setrlimit(RLIMIT_CORE, &noCore);
    for (int sig : kSignals) signal(sig, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    if (chdir(dir.c_str()) == 0) execl(kBinary.c_str(), "tovacfg", "--set", arg.c_str(), nullptr);
    _exit(127);
  }
  return child;
}

// Runs a --set, sending sig after delay unless it has ended (never, for a negative delay);
// returns its status and how long it ran.
int RunSet(const fs::path& dir, const std::string& value, int sig, Clock::duration delay,
           Clock::duration& took) {
  const auto started = Clock::now();
  return EndAfter(StartSet(dir, value), sig, started, delay, took);
}

bool HasTempFile(const fs::path& dir) {
  for (auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().find(".new.") != std::string::npos) return true;
  return false;
}

// Each signal at random moments over many runs (some let finish, to learn how long one takes).
TEST(ScriptSignalsE2e, ASetEndedBySignalLeavesNoTemporaryFileAndAWholeFile) {
  TempDir dir;
  KillMoments moments(1224);
  std::string current;
  for (int sig : kSignals) {
    int killed = 0;
    for (int run = 1; run <= 60; ++run) {
      const std::string value = std::string(strsignal(sig)).substr(0, 4) + std::to_string(run);
      SCOPED_TRACE(value);
      const bool whole = moments.Whole(run) || current.empty();
      Clock::duration took{};
      const int status =
          RunSet(dir.path(), value, sig, whole ? Clock::duration(-1) : moments.Next(), took);
      if (whole) moments.Learn(took);
      ASSERT_TRUE(WIFEXITED(status) ? WEXITSTATUS(status) == 0 : WTERMSIG(status) == sig);
      killed += WIFSIGNALED(status);
      ASSERT_FALSE(HasTempFile(dir.path()));
      const SettingsFileLines lines = ReadSettingsLines(test::Disk(), dir.path());
      const Settings loaded = SettingsFromLines(lines);
      ASSERT_TRUE(lines.current());
      ASSERT_TRUE(loaded[1] == current || loaded[1] == value) << loaded[1];
      EXPECT_EQ(ReadFile(dir / "TOVA.CNF"), SettingsFileBytes(loaded));
      current = loaded[1];
    }
    EXPECT_GT(killed, 10) << strsignal(sig) << ": many runs ended part way";
    RecordProperty(std::string("killed_") + strsignal(sig), killed);
  }
}

}  // namespace
}  // namespace tova::test
