#include "testkit/killed_saves.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

#include "settings/settings_file.h"
#include "testkit/disk.h"
#include "testkit/kill_moments.h"

namespace tova::test {
namespace {

namespace fs = std::filesystem;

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
// (never, when delay is negative). took is the time from the start of the save to its end.
bool KilledSave(const fs::path& dir, int k, Clock::duration delay, Clock::duration& took) {
  int ready[2];
  if (::pipe2(ready, O_CLOEXEC) != 0) return false;
  const pid_t child = ::fork();
  if (child == 0) {
    [[maybe_unused]] const ssize_t n = ::write(ready[1], "s", 1);
    _exit(SaveSettings(test::Disk(), Version(k), dir).ok() ? 0 : 1);
  }
  ::close(ready[1]);
  char c;
  [[maybe_unused]] const ssize_t n = ::read(ready[0], &c, 1);
  ::close(ready[0]);
  return WIFSIGNALED(EndAfter(child, SIGKILL, Clock::now(), delay, took));
}

// Puts table k in the file, in place (its second name stays), in the shape asked for; the
// table the file loads as.
Settings PutOld(const fs::path& dir, int k, OldFile shape) {
  std::string bytes = SettingsFileBytes(Version(k));
  if (shape == OldFile::kNoFinalLineEnd) bytes.resize(bytes.size() - 2);
  if (shape == OldFile::kShort) {
    size_t end = 0;
    for (int line = 0; line < 40; ++line) end = bytes.find('\n', end) + 1;
    bytes.resize(end);
  }
  if (shape != OldFile::kAsSaved) std::ofstream(dir / "TOVA.CNF", std::ios::binary) << bytes;
  return SettingsFromLines(ReadSettingsLines(test::Disk(), dir));
}

// Counts what the file loads as after a save of table k over the table before; true when it
// is the new one.
bool Count(KilledSaves& result, const fs::path& dir, const Settings& before, int k) {
  const SettingsFileLines lines = ReadSettingsLines(test::Disk(), dir);
  const Settings loaded = SettingsFromLines(lines);
  const bool isOld = lines.current() && loaded == before;
  const bool isNew = lines.current() && loaded == Version(k);
  result.old += isOld;
  result.fresh += isNew;
  result.mixed += !isOld && !isNew;
  if (isOld || isNew) result.tails += Bytes(dir / "TOVA.CNF") != SettingsFileBytes(loaded);
  return isNew;
}

}  // namespace

KilledSaves KillSavesInPlace(const fs::path& dir, int runs, unsigned seed, OldFile shape) {
  fs::remove(dir / "TOVA.CNF");
  fs::remove(dir / "TOVA.LNK");
  if (!SaveSettings(test::Disk(), Version(0), dir).ok()) return {};
  fs::create_hard_link(dir / "TOVA.CNF", dir / "TOVA.LNK");
  KillMoments moments(seed);
  KilledSaves result;
  int last = 0;
  for (int k = 1; result.runs < runs; ++k) {
    Clock::duration took{};
    if (moments.Whole(k)) {
      KilledSave(dir, k, Clock::duration(-1), took);
      moments.Learn(took);
      last = k;
      continue;
    }
    const Settings before = PutOld(dir, last, shape);
    result.killed += KilledSave(dir, k, moments.Next(), took);
    ++result.runs;
    if (Count(result, dir, before, k)) last = k;
  }
  return result;
}

}  // namespace tova::test
