// --set ended by a signal at any moment: its temporary file goes with it, and TOVA.CNF is the
// old file or the new one, whole.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "settings/settings_file.h"
#include "support/temp_dir.h"

namespace tova::test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::string kBinary = TOVA_BINARY_DIR "/tovacfg";
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};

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
  const pid_t child = StartSet(dir, value);
  int status = 0;
  // The moments are too fine for a sleep: the wait spins.
  while (waitpid(child, &status, WNOHANG) == 0) {
    if (delay < Clock::duration::zero() || Clock::now() - started < delay) continue;
    kill(child, sig);
    waitpid(child, &status, 0);
    break;
  }
  took = Clock::now() - started;
  return status;
}

bool HasTempFile(const fs::path& dir) {
  for (auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().find(".new.") != std::string::npos) return true;
  return false;
}

TEST(ScriptSignalsE2e, ASetEndedBySignalLeavesNoTemporaryFileAndAWholeFile) {
  TempDir dir;
  std::vector<Clock::duration> whole(5);
  for (size_t i = 0; i < whole.size(); ++i)
    ASSERT_EQ(RunSet(dir.path(), "Whole" + std::to_string(i), 0, Clock::duration(-1), whole[i]), 0);
  std::sort(whole.begin(), whole.end());
  std::uniform_int_distribution<long> moment(0, whole[whole.size() / 2].count());
  std::mt19937 random(1224);
  std::string current = "Whole4";
  for (int sig : kSignals) {
    int killed = 0;
    for (int run = 0; run < 60; ++run) {
      const std::string value = std::string(strsignal(sig)).substr(0, 4) + std::to_string(run);
      SCOPED_TRACE(value);
      Clock::duration took{};
      const int status = RunSet(dir.path(), value, sig, Clock::duration(moment(random)), took);
      ASSERT_TRUE(WIFEXITED(status) ? WEXITSTATUS(status) == 0 : WTERMSIG(status) == sig);
      killed += WIFSIGNALED(status);
      ASSERT_FALSE(HasTempFile(dir.path()));
      const SettingsFileLines lines = ReadSettingsLines(dir.path());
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
