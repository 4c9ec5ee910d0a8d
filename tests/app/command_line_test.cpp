/*
 * Runs the command-line tool in process, in a temporary directory, and compares its exit status,
 * its two output texts and the bytes of TOVA.CNF with what is expected. A test writes a file,
 * mostly built by FileWith from slot numbers and values, calls Run, then reads the results out of
 * the shared run member. Status 0 means done, 1 that the file could not be used or saved, 2 that
 * the arguments were refused. Because reading and refused commands must leave the file alone, many
 * tests read it back afterwards.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <vector>

#include "app/default_listing.h"
#include "app/file_with.h"
#include "settings/settings.h"
#include "settings/settings_file.h"
#include "testkit/disk.h"
#include "testkit/temp_dir.h"

namespace tova {
namespace {

using test::FileWith;
using test::ReadFile;
using test::WriteFile;
namespace fs = std::filesystem;

// Splits at '\n' and drops it; text after the last newline is not returned, so a count of lines
// also shows that the last one was ended. "a\n\nb\n" gives "a", "" and "b", while "a\nb" gives
// just "a".
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

class ScriptOptions : public ::testing::Test {
 protected:
  // Replaces run before the call, so out and err hold the text of the latest command alone: check
  // them before calling Run again. The directory and the files in it stay, which lets one test set
  // a value and then get it back. With utf8 false the output is asked for without UTF-8.
  int Run(std::vector<std::string_view> args, bool utf8 = true) {
    run = ScriptRun{dir.path(), utf8, "", ""};
    // The four initialisers above do not reach this member, so it has to be set before the command
    // runs.
    run.files = &test::Disk();
    return RunCommandLine(args, run);
  }
  fs::path cnf() const { return dir / "TOVA.CNF"; }

  test::TempDir dir;
  ScriptRun run;
};

TEST_F(ScriptOptions, ListIsThePrintersPageAsTextOrRaw) {
  // No file exists yet, so the listing comes from the default table.
  EXPECT_EQ(Run({"--list", "--raw"}), 0);
  EXPECT_EQ(run.out, test::DefaultListing());
  EXPECT_FALSE(fs::exists(cnf())) << "reading creates nothing";

  // Both bytes are code page 437: C4 is the horizontal line, and 07, a control code elsewhere, is
  // drawn as a bullet. The text listing must turn them into U+2500 and U+2022.
  WriteFile(cnf(), FileWith({{14, "\xC4"}, {1, "Bell\x07"}}));
  EXPECT_EQ(Run({"--list"}), 0);
  std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 57u);
  EXPECT_EQ(lines[4], "SALES CATEGORY #1 ..........................: Bell\u2022");
  EXPECT_EQ(lines[35], "HORIZINTAL LINE CHARACTER ..................: \u2500");
  // The form feed counts as a line of its own because a newline follows it, which makes it the
  // 57th.
  EXPECT_EQ(lines[56], "\f");
  EXPECT_EQ(run.out.find('\r'), std::string::npos);

  // The same file without UTF-8: the line character comes out as a plain '-' and not as a byte
  // above 7F.
  EXPECT_EQ(Run({"--list"}, false), 0);
  EXPECT_EQ(Lines(run.out)[35], "HORIZINTAL LINE CHARACTER ..................: -");
}

TEST_F(ScriptOptions, GetPrintsTheValuesAskedOrEveryNameAndValue) {
  WriteFile(cnf(), FileWith({{18, ".0725"}, {3, "Caf\x82"}}));
  EXPECT_EQ(Run({"--get", "taxrate"}), 0);
  EXPECT_EQ(run.out, ".0725\n");
  EXPECT_EQ(Run({"--get", "CategoryName3"}), 0);
  EXPECT_EQ(run.out, "Caf\u00e9\n");
  // "CategoryName #3" and "CategoryName3" name the same slot. With --raw the value leaves as
  // stored, the one byte 82, where the call before gave the UTF-8 form of the same letter.
  EXPECT_EQ(Run({"--get", "CategoryName #3", "--raw"}), 0);
  EXPECT_EQ(run.out, "Caf\x82\n");

  EXPECT_EQ(Run({"--get"}), 0);
  std::vector<std::string> lines = Lines(run.out);
  // Asked for no name, --get prints name=value for the 46 slots. Slots count from 1 and the vector
  // from 0, so slot 3 is lines[2] and slot 46 is lines[45].
  ASSERT_EQ(lines.size(), 46u);
  EXPECT_EQ(lines[2], "CategoryName3=Caf\u00e9");
  EXPECT_EQ(lines[45], "WidePrint=NO");

  EXPECT_EQ(Run({"--get", "WidePrint", "categoryname #3", "TaxRate", "WidePrint"}), 0);
  EXPECT_EQ(run.out, "NO\nCaf\u00e9\n.0725\nNO\n") << "in the order asked";
  // One unknown name refuses the whole command, although TaxRate before it is good.
  EXPECT_EQ(Run({"--get", "TaxRate", "Nothing"}), 2);

  EXPECT_EQ(Run({"--get", "Nothing"}), 2);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("no setting is named 'Nothing'"), std::string::npos) << run.err;
}

// A file of another version holds values the defaults are not: reading it is refused as
// setting over it is. One with lines missing reads as a load takes it, those lines' defaults.
TEST_F(ScriptOptions, ReadingAFileOfAnotherVersionIsRefusedAndKeepsIt) {
  // The empty file is present but has no version line, so it is treated as another version and not
  // as a missing file, which would have given the defaults.
  for (const char* file : {"TOVA FELDMARK 6.3\r\nOld\r\n", ""}) {
    WriteFile(cnf(), file);
    // Three ways to read values: by name, as JSON and as the listing. The first element spells out
    // its type because the bare braces after it give the compiler nothing to deduce one from.
    for (std::vector<std::string_view> args :
         {std::vector<std::string_view>{"--get", "CategoryName1"},
          {"--get", "--json"},
          {"--list"}}) {
      EXPECT_EQ(Run(args), 1) << args[0];
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.err,
                "tovacfg: TOVA.CNF is of another version: its values are not read (tovacfg --check "
                "tells more)\n");
    }
    EXPECT_EQ(ReadFile(cnf()), file);
  }
  const std::string good = FileWith({{1, "Own"}});
  // The cut falls where the value of slot 37, HeaderLine4, begins. The version line and slots 1 to
  // 36 remain, so CategoryName1 comes from the file and HeaderLine4 from the defaults.
  WriteFile(cnf(), good.substr(0, good.find("Hit RECONFIGURE")));
  EXPECT_EQ(Run({"--get", "CategoryName1", "HeaderLine4"}), 0);
  EXPECT_EQ(run.out, "Own\nHit RECONFIGURE From The Main Menu.\n");
}

TEST_F(ScriptOptions, NamesAreOneWordALineAndBothFormsAreTaken) {
  EXPECT_EQ(Run({"--names"}), 0);
  const std::vector<std::string> names = Lines(run.out);
  ASSERT_EQ(names.size(), 46u);
  for (int k = 1; k <= Settings::kSlots; ++k) {
    const std::string& name = names[static_cast<size_t>(k - 1)];
    // A name without blanks or '#' can be passed on by a script as one word, with no quoting.
    EXPECT_EQ(name.find_first_of(" #\t"), std::string::npos) << name;
    // Looking a printed name up must lead back to its own slot; two slots with the same name would
    // fail here for one of them.
    EXPECT_EQ(SlotByName(name), k) << name;
  }
  EXPECT_EQ(names[0], "CategoryName1");
  EXPECT_EQ(names[45], "WidePrint");
  EXPECT_EQ(Run({"--set", "TaxCategory #12=YES", "HeaderLine 2=Two"}), 0) << run.err;
  EXPECT_EQ(Run({"--get", "--json", "TaxCategory12", "headerline#2"}), 0);
  // The keys are the names as --names prints them, in the order asked, whatever spelling was
  // typed.
  EXPECT_EQ(run.out, "{\"TaxCategory12\":\"YES\",\"HeaderLine2\":\"Two\"}\n");
}

TEST_F(ScriptOptions, SetSavesTheValuesAsTheScreensStoreThem) {
  WriteFile(cnf(), FileWith({{2, "Kept"}}));
  // The values cover the ways a typed text can differ from the stored one: outer blanks are cut,
  // UTF-8 becomes code page 437 (U+00F6 is stored as byte 94), and a number its field does not
  // keep is replaced. An argument splits at its first '=', so HeaderLine1 gets "a=b".
  EXPECT_EQ(Run({"--set", "TaxRate=.07", "CategoryName #1=  B\u00f6rse  ", "LineChar=\u2500",
                 "LeftFillerChar=\u2592", "InvoiceCopies=0",
                 "StartingCustomerNumber=", "EnvelopeTab=", "HeaderLine1=a=b"}),
            0)
      << run.err;
  // Just the three replaced numbers are reported; the trimmed name and the converted characters
  // are stored without a word.
  EXPECT_EQ(run.err,
            "tovacfg: InvoiceCopies: '0' is stored as '1'\n"
            "tovacfg: StartingCustomerNumber: '' is stored as '0'\n"
            "tovacfg: EnvelopeTab: '' is stored as '1'\n")
      << "in the order given";
  EXPECT_EQ(ReadFile(cnf()), FileWith({{2, "Kept"},
                                       {18, ".07"},
                                       {1, "B\x94rse"},
                                       {14, "\xC4"},
                                       {15, "\xB1"},
                                       {17, "1"},
                                       {13, "0"},
                                       {33, "1"},
                                       {34, "a=b"}}));
}

TEST_F(ScriptOptions, ARefusedValueSavesNothing) {
  const std::string before = FileWith({{2, "Kept"}});
  WriteFile(cnf(), before);
  // The first TaxRate is good, yet it is not saved, since a later argument is refused. The others
  // miss their rule narrowly: seven characters where six fit, YES in small letters, 16 where 15 is
  // the highest. Checking goes on after the first refusal, so a user sees the five messages at
  // once.
  EXPECT_EQ(Run({"--set", "TaxRate=.07", "TaxRate=1234567", "UseLetterhead=yes",
                 "FooterLine1=5 \u20ac", "CategoryName1=\xff", "StartLine=16"}),
            2);
  EXPECT_EQ(ReadFile(cnf()), before);
  EXPECT_EQ(run.err,
            "tovacfg: TaxRate: '1234567' refused: longer than its field of 6 characters\n"
            "tovacfg: UseLetterhead: 'yes' refused: must be YES or NO\n"
            "tovacfg: FooterLine1: '\u20ac' is not in code page 437\n"
            "tovacfg: CategoryName1: byte FF is not UTF-8 text\n"
            "tovacfg: StartLine: '16' refused: out of range: 0 to 15\n");
}

// A failed save names the file and says why as strerror does (the screens' short words are
// for their message box), with exit status 1.
TEST_F(ScriptOptions, AFailedSaveNamesTheFileAndTheCause) {
  const std::string before = FileWith({});
  WriteFile(cnf(), before);
  // Leaves the file readable but not writable: its values still load, and the failure comes at the
  // save.
  fs::permissions(cnf(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  const std::string denied = "tovacfg: cannot save '" + cnf().string() + "': Permission denied\n";
  EXPECT_EQ(Run({"--set", "TaxRate=.07"}), 1);
  EXPECT_EQ(run.err, denied);
  // These slots hold their defaults already, so there is nothing to write and the read-only file
  // does not matter.
  EXPECT_EQ(Run({"--reset", "TaxRate", "HeaderLine1"}), 0) << "the defaults already: no save";
  EXPECT_EQ(ReadFile(cnf()), before);

  // Built by hand because Run would put the directory back to dir. A missing file alone is no
  // error, as the values would go over the defaults; here the directory is missing too, so the
  // save fails.
  run = ScriptRun{dir / "gone", true, "", ""};

  run.files = &test::Disk();
  EXPECT_EQ(RunCommandLine(std::vector<std::string_view>{"--set", "TaxRate=.07"}, run), 1);
  EXPECT_EQ(run.err, "tovacfg: cannot save '" + (dir / "gone" / "TOVA.CNF").string() +
                         "': No such file or directory\n");
}

// A file a newer program may have written is not wiped by a script: --set says why and leaves
// it. With no file at all, the values go over the defaults.
TEST_F(ScriptOptions, SetRefusesAFileThatWouldNotBeUsedAsItIs) {
  const std::string good = FileWith({});
  // The last case is stricter than reading: --get accepts this short file and fills in defaults,
  // but --set would have to write those defaults into it, so it refuses.
  const std::pair<std::string, std::string> cases[] = {
      {"OLD VERSION\r\nOld\r\n", "TOVA.CNF is of another version"},
      {"", "TOVA.CNF is of another version"},
      {good.substr(0, good.find("Hit RECONFIGURE")), "TOVA.CNF has 37 lines, 47 expected"},
  };
  for (const auto& [file, why] : cases) {
    WriteFile(cnf(), file);
    EXPECT_EQ(Run({"--set", "WidePrint=YES"}), 1);
    EXPECT_EQ(run.err, "tovacfg: " + why + ": nothing was changed (tovacfg --check tells more)\n");
    EXPECT_EQ(ReadFile(cnf()), file);
  }
  // An absent file is not the empty file refused above: there is nothing to lose, so a new one is
  // written.
  fs::remove(cnf());
  EXPECT_EQ(Run({"--set", "WidePrint=YES"}), 0);
  EXPECT_EQ(ReadFile(cnf()), FileWith({{46, "YES"}}));
}

// Run twice, --set finds nothing to change the second time and leaves the file, its time
// stamp included; what it would store other than typed it still says.
TEST_F(ScriptOptions, SetThatChangesNoValueWritesNothing) {
  // The extra line is a marker: a rewrite puts out the table's 47 lines and would drop it.
  WriteFile(cnf(), FileWith({{17, "1"}}) + "extra line\r\n");
  // Whole seconds: a time stamp some systems' library sets no finer (mingw's, for one).
  const fs::file_time_type old = std::chrono::floor<std::chrono::seconds>(
      fs::file_time_type::clock::now() - std::chrono::hours(1));
  // An hour back, so that a write made now would show in the time stamp.
  fs::last_write_time(cnf(), old);
  // Values are compared after they are brought to their stored form: 0 becomes the 1 already in
  // the file, and " .05 " is trimmed to the default rate.
  EXPECT_EQ(Run({"--set", "InvoiceCopies=0", "TaxRate= .05 "}), 0);
  EXPECT_EQ(run.err, "tovacfg: InvoiceCopies: '0' is stored as '1'\n");
  EXPECT_EQ(fs::last_write_time(cnf()), old);
  EXPECT_EQ(ReadFile(cnf()), FileWith({{17, "1"}}) + "extra line\r\n");
  // A value that does change rewrites the whole file, and the extra line goes with it.
  EXPECT_EQ(Run({"--set", "TaxRate=.06"}), 0);
  EXPECT_EQ(ReadFile(cnf()), FileWith({{18, ".06"}}));
}

TEST_F(ScriptOptions, CheckSaysWhetherTheFileWouldBeUsedAndChangesNothing) {
  struct Case {
    std::string file;  // "" for none
    int status;
    std::vector<std::string> lines;
  };
  const std::string good = FileWith({});
  const std::string shortFile = good.substr(0, good.find("Hit RECONFIGURE"));  // 37 lines
  // Findings about settings come in slot order, 15, 17, 18, though the last case names them the
  // other way round. The version line must match exactly, so one blank at its end is enough to
  // refuse the file, and then no settings are checked. In the last case " 5 % " is reported
  // trimmed, which leaves the blank inside as the fault.
  const Case cases[] = {
      {good,
       0,
       {"TOVA.CNF: version line 'TOVA FELDMARK 6.4'", "TOVA.CNF: 47 lines",
        "TOVA.CNF would be used as it is"}},
      {"", 1, {"TOVA.CNF: cannot be read (No such file or directory): the defaults would be used"}},
      {"TOVA FELDMARK 6.4 \r\n",
       1,
       {"TOVA.CNF: its first line 'TOVA FELDMARK 6.4 ' is not the version line 'TOVA FELDMARK "
        "6.4': the file would be deleted and the defaults used"}},
      {shortFile,
       1,
       {"TOVA.CNF: version line 'TOVA FELDMARK 6.4'",
        "TOVA.CNF: 37 lines, 47 expected: HeaderLine4 to WidePrint would take their defaults",
        "TOVA.CNF: 1 problem"}},
      {good + "x\r\ny\r\n",
       1,
       {"TOVA.CNF: version line 'TOVA FELDMARK 6.4'",
        "TOVA.CNF: 49 lines, 47 expected: lines 48 to 49 would be ignored", "TOVA.CNF: 1 problem"}},
      {FileWith({{18, " 5 % "}, {17, "0"}, {15, "#"}}),
       1,
       {"TOVA.CNF: version line 'TOVA FELDMARK 6.4'", "TOVA.CNF: 47 lines",
        "LeftFillerChar: '#' refused: not a character of the six character sets: \u2592 \u2588 "
        "\u2261 \\ < |",
        "InvoiceCopies: '0' refused: its screen stores '1'",
        "TaxRate: '5 %' refused: ' ' (code 32) is not taken: the field takes letters, digits and "
        "punctuation only",
        "TOVA.CNF: 3 problems"}},
  };
  for (const Case& c : cases) {
    // Takes away the file of the case before, so that a case with no file really starts without
    // one.
    fs::remove(cnf());
    if (!c.file.empty()) WriteFile(cnf(), c.file);
    EXPECT_EQ(Run({"--check"}), c.status) << run.out;
    EXPECT_EQ(Lines(run.out), c.lines);
    EXPECT_EQ(c.file.empty() ? !fs::exists(cnf()) : ReadFile(cnf()) == c.file, true);
  }
}

// --check --json: the same findings as one object, each problem with its setting and value
// where it has one; the same exit status.
TEST_F(ScriptOptions, CheckAsJsonGivesTheSameFindings) {
  const std::string good = FileWith({});
  // Which members appear depends on the state: "error" without a file, "firstLine" for another
  // version, "lines" for the current one. A wrong line count is a problem without a setting. The
  // doubled backslash in the last case is the JSON escape for a single one.
  const std::pair<std::string, std::string> cases[] = {
      {good, R"({"usable":true,"state":"current","versionLine":"TOVA FELDMARK 6.4","lines":47,)"
             R"("problems":[]})"},
      {"", R"({"usable":false,"state":"absent","versionLine":"TOVA FELDMARK 6.4",)"
           R"("error":"No such file or directory","problems":[]})"},
      {"TOVA \x82\r\n",
       R"({"usable":false,"state":"other-version","versionLine":"TOVA FELDMARK 6.4",)"
       R"("firstLine":"TOVA é","problems":[]})"},
      {FileWith({{17, "0"}, {15, "#"}}) + "x\r\n",
       R"({"usable":false,"state":"current","versionLine":"TOVA FELDMARK 6.4","lines":48,)"
       R"("problems":[{"problem":"47 expected: lines 48 to 48 would be ignored"},)"
       R"({"setting":"LeftFillerChar","value":"#","problem":"not a character of the six )"
       R"(character sets: ▒ █ ≡ \\ < |"},)"
       R"({"setting":"InvoiceCopies","value":"0","problem":"its screen stores '1'"}]})"},
  };
  for (const auto& [file, json] : cases) {
    fs::remove(cnf());
    if (!file.empty()) WriteFile(cnf(), file);
    const int status = Run({"--check"});
    // UTF-8 is switched off here, yet the expected text keeps its UTF-8 characters: JSON does not
    // follow that switch.
    EXPECT_EQ(Run({"--check", "--json"}, false), status) << json;
    EXPECT_EQ(run.out, json + "\n");
  }
}

TEST_F(ScriptOptions, DescribeTellsEachSettingsRuleAsText) {
  EXPECT_EQ(Run({"--describe", "StartLine"}), 0);
  EXPECT_EQ(run.out,
            "StartLine\n"
            "  line:    33 of TOVA.CNF\n"
            "  screen:  PRINTING, PAPER\n"
            "  width:   2\n"
            "  takes:   digits\n"
            "  range:   0 to 15\n"
            "  default: '0'\n"
            "  rule:    up to 2 digits, 0 to 15\n");
  EXPECT_EQ(Run({"--describe", "InvoiceCopies"}), 0);
  EXPECT_NE(run.out.find("  rule:    up to 1 digit; empty is stored as 1; 0 is stored as 1\n"),
            std::string::npos);
  EXPECT_EQ(Run({"--describe", "RightFillerChar"}, false), 0);
  EXPECT_NE(run.out.find("  values:  # # = / > |\n"), std::string::npos) << run.out;
  EXPECT_EQ(Run({"--describe"}), 0);
  // The newline in front lets the first block match the same pattern as the later ones, which
  // begins with a line end.
  const std::string all = "\n" + run.out;
  size_t at = 0;
  for (int k = 1; k <= Settings::kSlots; ++k) {
    at = all.find("\n" + std::string(SlotName(k)) + "\n  line:    " + std::to_string(k + 1) + " ",
                  at);
    ASSERT_NE(at, std::string::npos) << SlotName(k) << " in order, one block each";
  }
}

TEST_F(ScriptOptions, UsageErrorsChangeNothing) {
  // This text is no version line, so a command that got as far as the file would end with 1.
  // Status 2 below shows that the arguments are judged first.
  WriteFile(cnf(), "keep");
  const std::vector<std::vector<std::string_view>> cases = {
      {"--list", "x"},      {"--get", "TaxRate", "Nothing"}, {"--set"}, {"--set", "TaxRate"},
      {"--check", "--raw"}, {"--set", "Nothing=1"},
  };
  for (const auto& args : cases) {
    EXPECT_EQ(Run(args), 2) << args[0];
    EXPECT_NE(run.err, "");
    EXPECT_EQ(run.out, "");
  }
  EXPECT_EQ(ReadFile(cnf()), "keep");
}

}  // namespace
}  // namespace tova
