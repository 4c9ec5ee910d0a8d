#include "startup_memory.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "testkit/temp_dir.h"

namespace tova::bench {
namespace {

using Clock = std::chrono::steady_clock;

// The -1 values stay when the frame never came or the memory could not be read.
struct Run {
  double ms = -1;
  long hwmKb = -1;
  size_t bytes = 0;
};

// The kernel's line holds a number and a unit after the label; stol skips the blanks before the
// number and stops at the unit.
long PeakKb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

// The frame is complete when the cursor is shown: that comes last, after every cell.
constexpr std::string_view kShown = "\x1b[?25h";

Run Once(const std::filesystem::path& program, const std::filesystem::path& dir, const char* term) {
  winsize ws{};
  ws.ws_row = 25;
  ws.ws_col = 80;
  int master = -1;
  // Started before the fork, so the time includes creating the process and loading the program.
  const auto start = Clock::now();
  const pid_t pid = forkpty(&master, nullptr, nullptr, &ws);
  if (pid < 0) return {};
  if (pid == 0) {
    if (chdir(dir.c_str()) != 0) _exit(127);
    setenv("TERM", term, 1);
    setenv("LANG", "C.UTF-8", 1);
    unsetenv("TMUX");  // the entry alone, whatever terminal the bench runs in
    unsetenv("STY");
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  Run run;
  const auto deadline = start + std::chrono::seconds(5);
  std::string got;
  char buf[8192];
  for (bool shown = false; Clock::now() < deadline;) {
    pollfd p{master, POLLIN, 0};
    // Before the frame is shown, a quiet 100 ms only leads to another look at the deadline;
    // afterwards 50 ms of silence ends the run.
    if (poll(&p, 1, shown ? 50 : 100) <= 0) {
      if (shown) break;  // the rest of the frame, if any, has come too
      continue;
    }
    ssize_t n = read(master, buf, sizeof buf);
    if (n <= 0) break;
    got.append(buf, static_cast<size_t>(n));
    // The whole output is searched, not just the last piece, because the sequence may be split
    // between two reads.
    if (!shown && got.find(kShown) != std::string::npos) {
      run.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      shown = true;
    }
  }
  run.bytes = got.size();
  // Read while the child has not been reaped or told to stop, as its status under /proc loses the
  // memory figures once it exits.
  run.hwmKb = PeakKb(pid);
  kill(pid, SIGTERM);
  close(master);
  int status = 0;
  waitpid(pid, &status, 0);
  return run;
}

}  // namespace

void StartupAndMemory(const std::filesystem::path& program, const char* term) {
  const test::TempDir dir;  // private: a fixed name would be shared with another bench's run
  std::vector<Run> runs;
  for (int i = 0; i < 7; ++i) runs.push_back(Once(program, dir.path(), term));
  std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.ms < b.ms; });
  const Run& median = runs[runs.size() / 2];
  long peak = 0;
  for (const Run& r : runs) peak = std::max(peak, r.hwmKb);
  std::printf("\nReal program on %s, 80 x 25 (%zu runs)\n", term, runs.size());
  if (median.ms < 0) {
    std::printf("start-up to full frame: not reached (%zu bytes)\n", median.bytes);
  } else {
    std::printf("start-up to full frame: %.1f ms median (%zu bytes)\n", median.ms, median.bytes);
  }
  // A serial line of 8N1 sends ten bits a byte: a start bit, eight data bits, a stop bit.
  std::printf("those bytes over a 9600 bit/s line (8N1): %.2f s\n",
              static_cast<double>(median.bytes) * 10.0 / 9600.0);
  std::printf("peak memory at the main menu (VmHWM): %ld kB\n", peak);
}

}  // namespace tova::bench
