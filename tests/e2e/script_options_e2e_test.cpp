// The script options of the real program, with no terminal anywhere.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "e2e/tmux_session.h"
#include "editors/character_set.h"
#include "platform/child_process.h"
#include "settings/settings.h"
#include "settings/settings_file.h"
#include "testkit/disk.h"
#include "testkit/temp_dir.h"

namespace tova::test {
namespace {

const std::string kBinary = TOVA_BINARY_DIR "/tovacfg";

// The program in dir, standard input /dev/null and standard output a file.
std::string RunIn(const TempDir& dir, std::vector<std::string> args, int& status) {
  std::vector<std::string> argv = {"env", "-C", dir.path().string(), "LANG=C.UTF-8", kBinary};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunProgram(argv, &status);
}

TEST(ScriptOptionsE2e, SetGetCheckAndListWithoutATerminal) {
  TempDir dir;
  int status = -1;
  EXPECT_EQ(RunIn(dir, {"--set", "TaxRate=.07", "LineChar=\u2500"}, status), "");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(RunIn(dir, {"--get", "TaxRate"}, status), ".07\n");
  EXPECT_EQ(RunIn(dir, {"--get", "LineChar", "--raw"}, status), "\xC4\n");
  EXPECT_EQ(RunIn(dir, {"--set", "TaxRate=1234567"}, status), "");
  EXPECT_EQ(status, 2);
  EXPECT_EQ(RunIn(dir, {"--get", "TaxRate"}, status), ".07\n") << "nothing was saved";
  EXPECT_NE(RunIn(dir, {"--check"}, status).find("would be used as it is"), std::string::npos);
  EXPECT_EQ(status, 0);
  const std::string list = RunIn(dir, {"--list"}, status);
  EXPECT_EQ(status, 0);
  EXPECT_NE(list.find("SALES TAX PERCENTAGE RATE ..................: .07\n"), std::string::npos);
  const std::string raw = RunIn(dir, {"--list", "--raw"}, status);
  EXPECT_NE(raw.find("CHARACTER ..................: \xC4\r\n"), std::string::npos);
  EXPECT_TRUE(raw.ends_with("\r\n\f\r\n"));
}

// --set - reads the real standard input to its end, from a pipe, lines or JSON; the
// options after it are still options.
TEST(ScriptOptionsE2e, SetReadsStandardInput) {
  TempDir dir;
  const std::vector<std::string> set = {"env",   "-C", dir.path().string(), "LANG=C.UTF-8", kBinary,
                                        "--set", "-"};
  const std::string lines = "TaxRate=.07\r\nHeaderLine1=" + std::string(100000, ' ') + "Shop\n";
  ChildResult child = RunChild(set, lines, ChildOutput::kBoth);
  EXPECT_EQ(child.exitStatus, 0) << child.output;
  EXPECT_TRUE(child.inputTaken);
  int status = -1;
  EXPECT_EQ(RunIn(dir, {"--get", "TaxRate", "HeaderLine1"}, status), ".07\nShop\n");
  std::vector<std::string> dry = set;
  dry.push_back("--dry-run");
  child = RunChild(dry, R"({"TaxRate":".08"})", ChildOutput::kBoth);
  EXPECT_EQ(child.exitStatus, 0);
  EXPECT_EQ(child.output,
            "TaxRate: '.07' -> '.08'\nTOVA.CNF would be saved; nothing was written\n");
  EXPECT_EQ(RunIn(dir, {"--get", "TaxRate"}, status), ".07\n");
}

TEST(ScriptOptionsE2e, HelpAndUsageNameTheOptions) {
  int status = -1;
  const std::string help = RunProgram({kBinary, "--help"}, &status);
  for (const char* part : {"--list", "--get", "--set NAME=VALUE", "--check", "--raw", "--reset",
                           "--describe", "--dry-run"})
    EXPECT_NE(help.find(part), std::string::npos) << part;
}

// A value its screen takes for every slot, different from one round to the next, as --set is
// given it (UTF-8) and as the file holds it (code page 437).
std::string RoundValue(int slot, int round) {
  const std::string r = std::to_string(round);
  if (slot >= slot::kLineChar && slot <= slot::kRightFillerChar) {
    const std::string set = SetCharacters(slot);
    return std::string(1, set[static_cast<size_t>(round) % set.size()]);
  }
  if (slot == slot::kStartingCustomerNumber) return "10" + r;
  if (slot == slot::kInvoiceCopies) return std::to_string(round % 9 + 1);
  if (slot == slot::kTaxRate) return ".0" + r;
  if (slot == slot::kStartLine) return std::to_string(round % 16);
  if (slot == slot::kEnvelopeTab) return std::to_string(round % 9 + 1);
  const bool yes = (slot + round) % 2 == 0;
  if (slot >= slot::kTaxCategory && slot < slot::kTaxCategory + 12) return yes ? "YES" : "NO";
  if (slot == slot::kUseLetterhead || slot == slot::kWidePrint) return yes ? "YES" : "NO";
  return "R" + r + " S" + std::to_string(slot);
}

// One --set a setting, all 46 at once, round after round: every update survives, and every
// process says it has saved.
TEST(ScriptOptionsE2e, SetsAtOnceOnEveryNameKeepEveryUpdate) {
  TempDir dir;
  for (int round = 1; round <= 4; ++round) {
    std::vector<int> status(Settings::kSlots + 1, -1);
    std::vector<std::thread> writers;
    for (int k = 1; k <= Settings::kSlots; ++k)
      writers.emplace_back([&, k] {
        const std::string arg = std::string(SlotName(k)) + "=" + Glyphs(RoundValue(k, round));
        RunIn(dir, {"--set", arg}, status[static_cast<size_t>(k)]);
      });
    for (std::thread& w : writers) w.join();
    const Settings now = SettingsFromLines(ReadSettingsLines(test::Disk(), dir.path()));
    for (int k = 1; k <= Settings::kSlots; ++k) {
      EXPECT_EQ(status[static_cast<size_t>(k)], 0) << SlotName(k) << ", round " << round;
      EXPECT_EQ(now[k], RoundValue(k, round)) << SlotName(k) << ", round " << round;
    }
  }
}

// Another process holds the lock on TOVA.CNF, as a writer does: --set waits its five seconds
// or so, then says why it gave up, and the file stays as it was.
TEST(ScriptOptionsE2e, SetGivesUpInWordsWhileAnotherWriterHoldsTheFile) {
  TempDir dir;
  int status = -1;
  RunIn(dir, {"--set", "TaxRate=.06"}, status);
  ASSERT_EQ(status, 0);
  const std::string before = ReadFile(dir / "TOVA.CNF");
  const int fd = ::open((dir / "TOVA.CNF").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  const auto start = std::chrono::steady_clock::now();
  const std::string said = RunProgram({"env", "-C", dir.path().string(), "sh", "-c",
                                       "exec \"$0\" \"$@\" 2>&1", kBinary, "--set", "TaxRate=.07"},
                                      &status);
  const auto waited = std::chrono::steady_clock::now() - start;
  ::close(fd);
  EXPECT_EQ(status, 1);
  EXPECT_EQ(said,
            "tovacfg: cannot save 'TOVA.CNF': another writer kept it locked for the whole wait\n");
  EXPECT_GE(waited, std::chrono::seconds(5));
  EXPECT_LT(waited, std::chrono::seconds(30)) << "bounded";
  EXPECT_EQ(ReadFile(dir / "TOVA.CNF"), before);
}

}  // namespace
}  // namespace tova::test
