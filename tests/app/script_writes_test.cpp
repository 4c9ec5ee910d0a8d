// --reset, --set reading standard input, and --dry-run: all or nothing, and nothing written
// where nothing is to be.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <vector>

#include "app/command_line.h"
#include "app/file_with.h"
#include "app/script_write.h"
#include "settings/settings.h"
#include "settings/settings_file.h"
#include "status/error_code.h"
#include "testkit/disk.h"
#include "testkit/temp_dir.h"

namespace tova {
namespace {

using test::FileWith;
using test::ReadFile;
using test::WriteFile;
namespace fs = std::filesystem;

// Each test works in its own temporary directory. A call of Run replaces run, so run.out and
// run.err hold the words of the last call alone, while reads adds up over the whole test.
class ScriptWrites : public ::testing::Test {
 protected:
  // Runs the arguments with input as standard input, or its read failing with inputError.
  int Run(std::vector<std::string_view> args, std::string input = "", int inputError = 0) {
    run = ScriptRun{dir.path(), true, "", ""};
    run.files = &test::Disk();
    // Stands in for standard input. The text is filled in before the status is chosen, so a
    // failing read still leaves bytes behind. The limit comes from the caller, and input of
    // exactly that many bytes passes.
    run.readInput = [input, inputError, this](std::string& text, size_t limit) {
      ++reads;
      text = input;
      if (inputError != 0) return Status{inputError};
      return text.size() > limit ? Status{err::kFileTooLarge} : Status{};
    };
    return RunCommandLine(args, run);
  }
  fs::path cnf() const { return dir / "TOVA.CNF"; }

  test::TempDir dir;
  ScriptRun run;
  int reads = 0;
};

TEST_F(ScriptWrites, ResetPutsTheDefaultsBackAndKeepsTheRest) {
  WriteFile(cnf(), FileWith({{1, "Tools"}, {18, ".07"}, {46, "YES"}, {34, "Own Shop"}}));
  // Names match whatever their case: wideprint clears slot 46 as TaxRate clears slot 18. Slots 1
  // and 34 were not named and have to survive.
  EXPECT_EQ(Run({"--reset", "TaxRate", "wideprint"}), 0) << run.err;
  EXPECT_EQ(run.out + run.err, "");
  EXPECT_EQ(ReadFile(cnf()), FileWith({{1, "Tools"}, {34, "Own Shop"}}));

  const std::string before = ReadFile(cnf());
  // HeaderLine1 is a real name with a value of its own, so resetting the names one by one would
  // show as a lost 'Own Shop'.
  EXPECT_EQ(Run({"--reset", "HeaderLine1", "Nothing"}), 2);
  EXPECT_EQ(ReadFile(cnf()), before) << "an unknown name resets nothing";
  WriteFile(cnf(), "TOVA FELDMARK 6.3\r\n");
  EXPECT_EQ(Run({"--reset", "TaxRate"}), 1);
  EXPECT_EQ(run.err,
            "tovacfg: TOVA.CNF is of another version: nothing was changed (tovacfg --check tells "
            "more)\n");
  EXPECT_EQ(ReadFile(cnf()), "TOVA FELDMARK 6.3\r\n");
}

TEST_F(ScriptWrites, SetReadsLinesOrAJsonObjectFromStandardInput) {
  WriteFile(cnf(), FileWith({{2, "Kept"}}));
  // The CR before a line feed is dropped, empty and blank lines are skipped, the last line needs
  // no line end, and 'CategoryName #1' is taken for slot 1 in spite of its blank and sign. A line
  // splits at its first equals sign, so HeaderLine1 becomes 'a=b'. The accented e arrives as UTF-8
  // and is stored as the single code page 437 byte 82.
  EXPECT_EQ(Run({"--set", "-"}, "TaxRate=.07\r\n\n  \nCategoryName #1=Caf\u00e9\nHeaderLine1=a=b"),
            0)
      << run.err;
  EXPECT_EQ(ReadFile(cnf()), FileWith({{2, "Kept"}, {18, ".07"}, {1, "Caf\x82"}, {34, "a=b"}}));

  EXPECT_EQ(Run({"--set", "WidePrint=YES", "-", "TaxRate=.09"},
                R"( {"TaxRate": ".08", "FooterLine1": "Tab\u00e9 \"q\" \\ \ud83d\ude00?",
                    "headerline2" : "\u2500"} )"),
            2)
      << "U+1F600 is not in code page 437";
  EXPECT_EQ(
      run.err,
      "tovacfg: standard input, member 2: FooterLine1: '\U0001F600' is not in code page 437\n");
  // What standard input holds takes the place of '-' among the arguments: TaxRate is .08 from the
  // object, then .09 from the argument after it.
  EXPECT_EQ(
      Run({"--set", "WidePrint=YES", "-", "TaxRate=.09"},
          R"( {"TaxRate": ".08", "FooterLine1": "Tab\u00e9 \"q\" \\", "headerline2" : "\u2500"} )"),
      0)
      << run.err;
  EXPECT_EQ(ReadFile(cnf()), FileWith({{2, "Kept"},
                                       {18, ".09"},
                                       {1, "Caf\x82"},
                                       {34, "a=b"},
                                       {46, "YES"},
                                       {40, "Tab\x82 \"q\" \\"},
                                       {35, "\xC4"}}))
      << "in the order given, the last to a name winning";
  EXPECT_EQ(reads, 3);
}

// One bad line, or input that is not what --set reads, and nothing is changed; every bad line
// is named.
TEST_F(ScriptWrites, SetFromStandardInputIsAllOrNothing) {
  const std::string before = FileWith({{2, "Kept"}});
  struct Case {
    std::string input;
    int inputError;
    int status;
    std::string err;
  };
  const Case cases[] = {
      {"TaxRate=.07\nStartLine=16\nno equals\nNothing=1\nWidePrint=YES\n", 0, 2,
       "tovacfg: standard input, line 2: StartLine: '16' refused: out of range: 0 to 15\n"
       "tovacfg: standard input, line 3: 'no equals' is not NAME=VALUE\n"
       "tovacfg: standard input, line 4: no setting is named 'Nothing'\n"},
      {"TaxRate=.07\nHeaderLine1=\x1b]0;X\a\n", 0, 2,
       "tovacfg: standard input, line 2: HeaderLine1: '\u2190]0;X\u2022' refused: '\u2190' (code "
       "27) is not taken: the field takes printable characters\n"},
      {R"({"TaxRate":".07","HeaderLine1":"a\r\nb"})", 0, 2,
       "tovacfg: standard input, member 2: HeaderLine1: 'a\u266a\u25d9b' refused: '\u266a' (code "
       "13) is not taken: the field takes printable characters\n"},
      {R"({"TaxRate":".07",})", 0, 2,
       "tovacfg: standard input is not a JSON object of strings at byte 18: a string expected "
       "(tovacfg --help tells more)\n"},
      {R"({"StartLine":5})", 0, 2,
       "tovacfg: standard input is not a JSON object of strings at byte 14: a string expected "
       "(tovacfg --help tells more)\n"},
      {R"({"HeaderLine1":"\ud800"})", 0, 2,
       "tovacfg: standard input is not a JSON object of strings at byte 23: a lone surrogate "
       "(tovacfg --help tells more)\n"},
      {"{} x", 0, 2,
       "tovacfg: standard input is not a JSON object of strings at byte 4: nothing expected "
       "after the object (tovacfg --help tells more)\n"},
      {"\n \n", 0, 2, "tovacfg: standard input holds no NAME=VALUE (tovacfg --help tells more)\n"},
      {std::string(kAssignmentInputLimit + 1, 'x'), 0, 2,
       "tovacfg: standard input is longer than 1 MiB (tovacfg --help tells more)\n"},
      {"", EIO, 1, "tovacfg: cannot read standard input: Input/output error\n"},
  };
  for (const Case& c : cases) {
    WriteFile(cnf(), before);
    // TaxRate=.06 is good and comes before '-', so saving the arguments as they are read would
    // change the file.
    EXPECT_EQ(Run({"--set", "TaxRate=.06", "-"}, c.input, c.inputError), c.status) << c.err;
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(ReadFile(cnf()), before);
  }
  EXPECT_EQ(Run({"--set", "-", "-"}, "TaxRate=.07\n"), 2);
  EXPECT_EQ(run.err,
            "tovacfg: --set reads standard input ('-') once (tovacfg --help tells more)\n");
  EXPECT_EQ(ReadFile(cnf()), before);
  EXPECT_EQ(Run({"--get", "-"}), 2) << "only --set reads standard input";
}

// --dry-run says what --set or --reset would change and writes nothing: the file, its time
// stamp and the directory stay as they are, and an absent file stays absent.
TEST_F(ScriptWrites, DryRunSaysWhatWouldChangeAndWritesNothing) {
  const std::string before = FileWith({{18, ".07"}, {46, "YES"}});
  WriteFile(cnf(), before);
  // An hour back, so that a rewrite with the same bytes would still show in the time stamp.
  const fs::file_time_type old = fs::file_time_type::clock::now() - std::chrono::hours(1);
  fs::last_write_time(cnf(), old);
  // Values that end up as they were are not listed: CategoryName1 is given its default, and the 0
  // for InvoiceCopies turns into the 1 already there, which is told in run.err. LineChar comes out
  // before TaxRate though given after it, so the order is not that of the arguments.
  EXPECT_EQ(Run({"--set", "--dry-run", "TaxRate=.08", "InvoiceCopies=0", "LineChar=\u2500",
                 "CategoryName1=Sale Cat #1"}),
            0);
  EXPECT_EQ(run.out,
            "LineChar: '-' -> '\u2500'\n"
            "TaxRate: '.07' -> '.08'\n"
            "TOVA.CNF would be saved; nothing was written\n");
  EXPECT_EQ(run.err, "tovacfg: InvoiceCopies: '0' is stored as '1'\n");
  EXPECT_EQ(Run({"--reset", "--dry-run", "WidePrint", "TaxRate"}), 0);
  EXPECT_EQ(run.out,
            "TaxRate: '.07' -> '.05'\n"
            "WidePrint: 'YES' -> 'NO'\n"
            "TOVA.CNF would be saved; nothing was written\n");
  EXPECT_EQ(Run({"--reset", "--dry-run", "HeaderLine1"}), 0);
  EXPECT_EQ(run.out, "TOVA.CNF would stay as it is\n");
  EXPECT_EQ(Run({"--set", "--dry-run", "TaxRate=1234567"}), 2) << "refused as without";
  EXPECT_EQ(ReadFile(cnf()), before);
  EXPECT_EQ(fs::last_write_time(cnf()), old);
  // One entry: TOVA.CNF itself, with no temporary file left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);

  fs::remove(cnf());
  // The value given is the default, yet the answer is not 'would stay as it is', since a save
  // would still make the file.
  EXPECT_EQ(Run({"--set", "--dry-run", "TaxRate=.05"}), 0);
  EXPECT_EQ(run.out,
            "TOVA.CNF would be made, every other setting its default; nothing was written\n");
  EXPECT_FALSE(fs::exists(cnf()));
  WriteFile(cnf(), "OLD\r\n");
  EXPECT_EQ(Run({"--set", "--dry-run", "TaxRate=.05"}), 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(ReadFile(cnf()), "OLD\r\n");
}

}  // namespace
}  // namespace tova
