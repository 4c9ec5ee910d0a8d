#include "killed_saves.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "settings/settings_file.h"

namespace tova::bench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Table k: a length of its own, so that one save grows the file and the next may shrink it.
Settings Version(int k) {
  Settings s;
  LoadDefaults(s);
  s[1] = "Version " + std::to_string(k);
  s[34] = std::string(static_cast<size_t>(k * 37 % 400), 'h');
  return s;
}

std::string Bytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Saves table k in a child; once the child says the save begins, it is killed after delay
// (never, when delay is negative). The time from the start of the save to the child's end
// is measured.
bool KilledSave(const fs::path& dir, int k, Clock::duration delay, Clock::duration& took) {
  int ready[2];
  if (::pipe2(ready, O_CLOEXEC) != 0) return false;
  const pid_t child = ::fork();
  if (child == 0) {
    [[maybe_unused]] const ssize_t n = ::write(ready[1], "s", 1);
    _exit(SaveSettings(Version(k), dir).ok() ? 0 : 1);
  }
  ::close(ready[1]);
  char c;
  [[maybe_unused]] const ssize_t n = ::read(ready[0], &c, 1);
  ::close(ready[0]);
  const auto started = Clock::now();
  int status = 0;
  // The moments are microseconds apart, too fine for a sleep: the wait spins.
  while (::waitpid(child, &status, WNOHANG) == 0) {
    if (delay < Clock::duration::zero() || Clock::now() - started < delay) continue;
    ::kill(child, SIGKILL);
    ::waitpid(child, &status, 0);
    break;
  }
  took = Clock::now() - started;
  return WIFSIGNALED(status);
}

// Counts what the file loads as after a save of table k over table before; true when it is
// the new one.
bool Count(KilledSaves& result, const fs::path& dir, int before, int k) {
  const SettingsFileLines lines = ReadSettingsLines(dir);
  const Settings loaded = SettingsFromLines(lines);
  const bool isOld = lines.current() && loaded == Version(before);
  const bool isNew = lines.current() && loaded == Version(k);
  result.old += isOld;
  result.fresh += isNew;
  result.mixed += !isOld && !isNew;
  if (isOld || isNew) result.tails += Bytes(dir / "TOVA.CNF") != SettingsFileBytes(loaded);
  return isNew;
}

}  // namespace

KilledSaves KillSavesInPlace(const fs::path& dir, int runs, unsigned seed) {
  fs::remove(dir / "TOVA.CNF");
  fs::remove(dir / "TOVA.LNK");
  if (!SaveSettings(Version(0), dir).ok()) return {};
  fs::create_hard_link(dir / "TOVA.CNF", dir / "TOVA.LNK");
  // The kills are spread over the time a whole save takes, the middle one of the last five
  // let to finish (one in eight): the time changes with the load of the machine.
  std::deque<Clock::duration> whole(5);
  int last = 0;
  KilledSaves result;
  std::mt19937 random(seed);
  for (int k = 1; result.runs < runs; ++k) {
    if (k <= 5 || k % 8 == 0) {
      whole.pop_front();
      whole.emplace_back();
      KilledSave(dir, k, Clock::duration(-1), whole.back());
      last = k;
      continue;
    }
    std::vector<Clock::duration> sorted(whole.begin(), whole.end());
    std::nth_element(sorted.begin(), sorted.begin() + 2, sorted.end());
    std::uniform_int_distribution<long> moment(0, sorted[2].count());
    Clock::duration took{};
    result.killed += KilledSave(dir, k, Clock::duration(moment(random)), took);
    ++result.runs;
    if (Count(result, dir, last, k)) last = k;
  }
  return result;
}

}  // namespace tova::bench
