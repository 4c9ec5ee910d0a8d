// Runs seeded random key scripts through the whole program, from its start in a fresh working
// directory with data files and two drives, and prints one hash a seed of everything it left:
// every frame presented, every sound, every print job, every listing asked for and every file
// of the working directory and the drives, with the program's result. Two builds that print the
// same lines behaved the same. Run by hand, never by `make test`:
//
//   tools/differential/run OLD_TREE NEW_TREE [SEEDS]
//
// (see that script), or build it against one tree and run `key_scripts FIRST COUNT`.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "app/main_menu.h"
#include "session/session.h"
#include "settings/settings.h"
#include "settings/settings_file.h"
#include "testkit/temp_dir.h"
#include "testkit/test_console.h"
#ifdef TOVA_FILE_SYSTEM_SEAM
#include "platform/posix_file_system.h"
#endif

namespace {

namespace fs = std::filesystem;
using namespace tova;

// A running 64-bit hash: each byte is xored in, then the value is multiplied, wrapping modulo
// 2^64, so the order of the bytes counts. The end mark keeps neighbouring fields apart: "ab" then
// "c" does not feed the same bytes as "a" then "bc".
struct Hash {
  std::uint64_t value = 1469598103934665603ull;
  void Add(std::string_view bytes) {
    for (unsigned char c : bytes) value = (value ^ c) * 1099511628211ull;
    value = (value ^ 0xff) * 1099511628211ull;  // the end of a field
  }
  // A number goes in as its decimal text with an end mark, so 12 counts as the field "12",
  // whatever the width or byte order of the integer.
  void Add(long long n) { Add(std::to_string(n)); }
};

// Keeps the bytes of each job before it answers, so a job sent to a failing printer is hashed too.
// The printer fails for the whole run or not at all.
class RecordingPrinter : public Printer {
 public:
  explicit RecordingPrinter(bool fails) : fails_(fails) {}
  Status Send(std::string_view bytes) override {
    jobs.emplace_back(bytes);
    return fails_ ? Status::Because("PRINTER OFF LINE") : Status{};
  }
  std::vector<std::string> jobs;

 private:
  bool fails_;
};

// Answers each request with the same text, so that no real date, owner or size gets into the
// frames.
class CannedLister : public DirectoryLister {
 public:
  Status List(const fs::path& dir, const std::function<void(std::string_view)>& output) override {
    // Only the last part of the path is kept: the folder above it is a temporary one, whose name
    // must not reach the hash.
    asked.push_back(dir.filename().string());
    output("total 8\n-rw-r--r-- 1 user user 1024 Jan  1 12:00 CUSTOMER.RAN\n");
    return {};
  }
  std::vector<std::string> asked;
};

// The keys RandomKey draws from by index: 30 listed here, then 26 letters and 10 digits, 66 in
// all. Y, N, C and Q stand in it twice and so come twice as often as the other capitals. Adding,
// removing or moving an entry changes the scripts, and hashes taken before and after such a change
// cannot be compared.
const std::vector<std::string>& Alphabet() {
  static const std::vector<std::string> keys = [] {
    std::vector<std::string> k = {test::key::Enter,
                                  test::key::Esc,
                                  test::key::Tab,
                                  test::key::Backspace,
                                  test::key::F1,
                                  test::key::F10,
                                  test::key::Up,
                                  test::key::Down,
                                  test::key::Left,
                                  test::key::Right,
                                  test::key::Home,
                                  test::key::End,
                                  test::key::Ins,
                                  test::key::Del,
                                  test::key::PgUp,
                                  test::key::PgDn,
                                  test::key::ShiftTab,
                                  test::key::CtrlLeft,
                                  test::key::CtrlRight,
                                  test::key::F(5),
                                  " ",
                                  "-",
                                  ".",
                                  "%",
                                  "Y",
                                  "N",
                                  "C",
                                  "Q",
                                  "y",
                                  "n"};
    for (char c = 'A'; c <= 'Z'; ++c) k.push_back(std::string(1, c));
    for (char c = '0'; c <= '9'; ++c) k.push_back(std::string(1, c));
    return k;
  }();
  return keys;
}

// The main menu's letters come often, so that the scripts reach every screen.
std::string RandomKey(std::mt19937_64& random) {
  static const std::string kMenuLetters = "CSNPBDLRFGHEWAX";
  // Out of 100: 30 for a menu letter, 8 for Enter, 4 for F1, 2 for F10 and the other 56 for the
  // whole alphabet, where those keys can turn up again. A pick of 40 passes the first two tests
  // and gives F1.
  const unsigned pick = random() % 100;
  if (pick < 30) return std::string(1, kMenuLetters[random() % kMenuLetters.size()]);
  if (pick < 38) return test::key::Enter;
  if (pick < 42) return test::key::F1;
  if (pick < 44) return test::key::F10;
  return Alphabet()[random() % Alphabet().size()];
}

// Lays out what the program finds at its start. B is empty in each run; the data files, the backup
// on A and the settings file depend on the seed. The number of draws taken here varies with the
// choices, and the script is drawn from what follows.
void Setup(const fs::path& root, std::mt19937_64& random) {
  for (const char* d : {"work", "A", "B"}) fs::create_directories(root / d);
  // Two bits, one a file: 0 gives neither, 1 the customers, 2 the invoices, 3 both.
  const unsigned files = random() % 4;
  if (files & 1)
    test::WriteFile(root / "work" / "CUSTOMER.RAN", std::string(1000 + random() % 5000, 'c'));
  if (files & 2)
    test::WriteFile(root / "work" / "INVOICE.RAN", std::string(100 + random() % 900, 'i'));
  // RunSeed looks for these very words to tell an untouched backup from a new copy, so the two
  // texts must stay the same.
  if (random() % 3 == 0) test::WriteFile(root / "A" / "CUSTOMER.RAN", "old backup");
  switch (random() % 4) {
    case 0:
      break;  // no settings file: the defaults
    case 1: {
      Settings s;
      LoadDefaults(s);
      // Slots count from 1. About a quarter get a number from 0 to 999, the others keep their
      // defaults.
      for (int k = 1; k <= Settings::kSlots; ++k)
        if (random() % 4 == 0) s[k] = std::to_string(random() % 1000);
      test::WriteFile(root / "work" / kSettingsFileName, SettingsFileBytes(s));
      break;
    }
    case 2:
      test::WriteFile(root / "work" / kSettingsFileName, "ANOTHER VERSION\r\n1\r\n");
      break;
    default: {
      Settings s;
      LoadDefaults(s);
      std::string bytes = SettingsFileBytes(s);
      // The cut is made by bytes, so it can also fall in the middle of a line.
      bytes.resize(bytes.size() / 2);  // lines missing
      test::WriteFile(root / "work" / kSettingsFileName, bytes);
    }
  }
}

// Adds each path below root and the content of each regular file. Folders and symbolic links count
// by name alone, so an empty folder still makes a difference.
void HashTree(Hash& h, const fs::path& root) {
  std::vector<fs::path> files;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(root))
    files.push_back(e.path());
  // A directory is iterated in no specified order; without the sort, equal trees could give
  // different hashes.
  std::sort(files.begin(), files.end());
  for (const fs::path& f : files) {
    // Relative to root, whose own name is that of a temporary folder.
    h.Add(f.lexically_relative(root).generic_string());
    if (fs::is_regular_file(fs::symlink_status(f))) h.Add(test::ReadFile(f));
  }
}

// Adds the character and attribute of each cell, row by row, then the cursor and colours packed
// into numbers: a cursor at row 5, column 12 goes in as 5012.
void HashScreen(Hash& h, const Screen& screen) {
  std::string cells;
  for (int r = 1; r <= Screen::kRows; ++r)
    for (int c = 1; c <= Screen::kCols; ++c) {
      cells += static_cast<char>(screen.at(r, c).ch);
      cells += static_cast<char>(screen.at(r, c).attr);
    }
  h.Add(cells);
  h.Add(screen.cursor.row * 1000 + screen.cursor.col);
  h.Add(static_cast<long long>(screen.cursor.visible) * 10 + static_cast<int>(screen.cursor.shape));
  h.Add(screen.textAttr * 256 + screen.border);
}

// The hash and the frame count are printed for each seed; the flags only feed the totals at the
// end. RunSeed fills the fields by position, so a new or moved one must be matched in its return.
struct Run {
  std::uint64_t hash;
  size_t frames;
  // What the run reached, for the summary: a print job, a listing, a copy onto a drive, a data
  // file erased, a settings file written.
  bool printed, listed, copied, erased, saved;
};

// Plays one seed: lays out the folders, queues the whole script, runs the program and hashes what
// is left. Setup, script and printer draw from one generator in that order, so a draw added or
// moved changes what comes after it.
Run RunSeed(std::uint64_t seed) {
  std::mt19937_64 random(seed);
  test::TempDir root;
  Setup(root.path(), random);
  // Looked up before the run, since a data file that was never there must not count as erased.
  const bool hadCustomer = fs::exists(root / "work" / "CUSTOMER.RAN");
  const bool hadInvoice = fs::exists(root / "work" / "INVOICE.RAN");
  const std::string cnfBefore = test::ReadFile(root / "work" / kSettingsFileName);
  test::TestConsole tc;
  // From 5 to 124 steps. A step is one key or click, or a run of seven keys, so a script holds at
  // most 868.
  const int length = 5 + static_cast<int>(random() % 120);
  for (int i = 0; i < length; ++i) {
    if (random() % 12 == 0) {
      // Into the backups or the deletion, and on with the answers that go furthest.
      static const std::string kAnswers[] = {"Y", "Y", "Y", "A", "B", "C", test::key::Enter, "N"};
      tc.keyboard.Add(random() % 2 ? "B" : "D");
      // Y fills three of the eight places, so confirmations come more often than the other
      // answers.
      for (int k = 0; k < 6; ++k) tc.keyboard.Add(kAnswers[random() % std::size(kAnswers)]);
    } else if (random() % 40 == 0)
      tc.keyboard.Add(
          Input::Click(1 + static_cast<int>(random() % 25), 1 + static_cast<int>(random() % 80)));
    else
      tc.keyboard.Add(RandomKey(random));
  }
  RecordingPrinter printer(random() % 5 == 0);
  CannedLister lister;
#ifdef TOVA_FILE_SYSTEM_SEAM
  // Declared before the session that is given it, so that it is destroyed after it.
  PosixFileSystem files;
  Session session(tc.console, root / "work", files);
#else
  Session session(tc.console, root / "work");
#endif
  session.printer = &printer;
  session.lister = &lister;
  // Both drives lie below root, so HashTree takes in what was copied to them.
  session.drives.directories['A'] = root / "A";
  session.drives.directories['B'] = root / "B";
  session.settingsFile.lockWait = std::chrono::milliseconds(50);
  // Stays 2 unless RunMainProgram returns, when true gives 1 and false 0. A script that runs out
  // is no failure: the state reached by then is hashed all the same. Any other exception is not
  // caught here or in main and ends the whole series.
  int result = 2;  // the script ran out
  try {
    result = RunMainProgram(session) ? 1 : 0;
  } catch (const test::ScriptExhausted&) {
  }
  Hash h;
  h.Add(result);
  for (const Screen& s : tc.display.presented) HashScreen(h, s);
  // Kind, pitch and length in one number: 440 and 2 ticks add 44002 to the kind's millions.
  for (const test::SoundEvent& e : tc.sound.events)
    h.Add(static_cast<int>(e.kind) * 1000000LL + e.hz * 100 + e.ticks);
  for (const std::string& job : printer.jobs) h.Add(job);
  for (const std::string& asked : lister.asked) h.Add(asked);
  HashTree(h, root.path());
  // B starts empty and A without invoices, so either file there was copied. Customers on A may be
  // the old backup, and only other content counts.
  const bool copied = fs::exists(root / "A" / "INVOICE.RAN") ||
                      fs::exists(root / "B" / "CUSTOMER.RAN") ||
                      (fs::exists(root / "A" / "CUSTOMER.RAN") &&
                       test::ReadFile(root / "A" / "CUSTOMER.RAN") != "old backup");
  const bool erased = (hadCustomer && !fs::exists(root / "work" / "CUSTOMER.RAN")) ||
                      (hadInvoice && !fs::exists(root / "work" / "INVOICE.RAN"));
  // Saved compares content, so a settings file written again with the same bytes does not count.
  return {h.value,
          tc.display.presented.size(),
          !printer.jobs.empty(),
          !lister.asked.empty(),
          copied,
          erased,
          test::ReadFile(root / "work" / kSettingsFileName) != cnfBefore};
}

}  // namespace

int main(int argc, char** argv) {
  // Without arguments, seeds 1 to 1000; with 5 and 3, seeds 5, 6 and 7.
  const std::uint64_t first = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1;
  const std::uint64_t count = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1000;
  size_t frames = 0, printed = 0, listed = 0, copied = 0, erased = 0, saved = 0;
  for (std::uint64_t seed = first; seed < first + count; ++seed) {
    const Run run = RunSeed(seed);
    frames += run.frames;
    printed += run.printed;
    listed += run.listed;
    copied += run.copied;
    erased += run.erased;
    saved += run.saved;
    std::printf("%llu %016llx %zu\n", static_cast<unsigned long long>(seed),
                static_cast<unsigned long long>(run.hash), run.frames);
  }
  // Goes to standard error, so that standard output holds only the lines to compare.
  std::fprintf(stderr,
               "%llu seeds, %zu frames; runs that printed %zu, listed a drive %zu, copied onto a "
               "drive %zu, erased a data file %zu, changed TOVA.CNF %zu\n",
               static_cast<unsigned long long>(count), frames, printed, listed, copied, erased,
               saved);
  return 0;
}
