// The command line as a whole: help and version, -C DIR, JSON output, and what every message
// echoes of an argument.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <vector>

#include "app/command_line.h"
#include "platform/child_process.h"
#include "settings/settings.h"
#include "settings/settings_file.h"
#include "support/child_run.h"
#include "testkit/disk.h"
#include "testkit/temp_dir.h"

namespace tova {
namespace {

using test::ReadFile;
using test::WriteFile;
namespace fs = std::filesystem;

// Each test has its own temporary directory, and Run calls the command line inside the test
// process with that directory as its starting point. The exit status is returned; the output and
// the messages are left in run.
class CommandLineOptions : public ::testing::Test {
 protected:
  int Run(std::vector<std::string_view> args, bool utf8 = true) {
    // Started afresh for each call, so out and err hold the last call's text only. A test that
    // compares two calls must copy the first result.
    run = ScriptRun{dir.path(), utf8, "", ""};
    run.files = &test::Disk();
    return RunCommandLine(args, run);
  }

  test::TempDir dir;
  ScriptRun run;
};

TEST_F(CommandLineOptions, HelpStartsWithTheUsageAndNamesEveryOption) {
  for (std::string_view help : {"-h", "--help"}) {
    EXPECT_EQ(Run({help}), 0);
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(run.out.starts_with("Usage: tovacfg\n")) << run.out;
    // Looked up as plain substrings: the layout of the help may change, but each of these
    // spellings must stay in it.
    for (const char* option :
         {"-h, --help", "-V, --version", "-C, --directory=DIR", "--list", "--get [NAME...]",
          "--set NAME=VALUE...", "--set -", "--reset NAME...", "--dry-run", "--check", "--raw",
          "--json", "--names", "--describe [NAME]", "TOVA_PRINTER", "tovacfg(1)"})
      EXPECT_NE(run.out.find(option), std::string::npos) << option;
  }
  for (std::string_view version : {"-V", "--version"}) {
    EXPECT_EQ(Run({version}), 0);
    // Compared as a whole, so any change of wording must be made here too; only the version line
    // follows its constant.
    EXPECT_EQ(run.out, "tovacfg 6.4 (settings file TOVA.CNF, version line \"" +
                           std::string(kVersionLine) +
                           "\")\n"
                           "Copyright (C) 2026-2027 the tovacfg developers\n"
                           "License MIT: <https://opensource.org/licenses/MIT>.\n"
                           "This is free software: you are free to change and redistribute it.\n"
                           "There is NO WARRANTY, to the extent permitted by law.\n");
  }
}

// Every usage error names the argument at fault, on one line, with any control character
// or character code page 437 lacks shown as the values show them.
TEST_F(CommandLineOptions, UsageErrorsNameTheWrongArgumentAndSendNoControlBytes) {
  // A plain file, for the -C case that must fail because its target is no directory.
  WriteFile(dir / "file", "");
  // Where arguments hold more than one fault, the case also fixes which is reported: --list -Vx
  // names the clash of --list and -V, not the x. Control characters come back as their code page
  // 437 pictures, ESC as U+2190, a line feed as U+25D9 and BEL as U+2022. Literals are split after
  // \x9b because a hex escape takes in every hex digit after it, and the 2 of 2J would become part
  // of the number.
  const std::pair<std::vector<std::string_view>, std::string> cases[] = {
      {{"--help", "foo"}, "unexpected argument 'foo' after --help"},
      {{"-V", "extra"}, "unexpected argument 'extra' after -V"},
      {{"--frob"}, "unknown option '--frob'"},
      {{"-x", "--get"}, "unknown option '-x'"},
      {{"--list", "-Vx"}, "--list and -V exclude each other"},
      {{"--list", "-x-"}, "unknown option '-x'"},
      {{"", "-h\x80", "--set"}, "unknown option '-?'"},
      {{"--help=x"}, "--help takes no argument"},
      {{"--d"}, "option '--d' is ambiguous (--describe, --directory, --dry-run)"},
      {{"--re\x1b", "TaxRate"}, "unknown option '--re\u2190'"},
      {{"--list=x"}, "--list takes no argument"},
      {{"--chec=k"}, "--check takes no argument"},
      {{"TaxRate"}, "unexpected argument 'TaxRate'"},
      {{"--json"}, "no script option given"},
      {{"--get", "--set", "TaxRate=1"}, "--get and --set exclude each other"},
      {{"-V", "--names"}, "-V and --names exclude each other"},
      {{"--set", "--raw", "TaxRate=1"}, "--raw goes with --list and --get"},
      {{"--names", "--json"}, "--json goes with --list, --get, --check and --describe"},
      {{"--get", "--dry-run"}, "--dry-run goes with --set and --reset"},
      {{"--describe", "TaxRate", "WidePrint"},
       "unexpected argument 'WidePrint' after --describe TaxRate"},
      {{"--describe=Tax"}, "no setting is named 'Tax'"},
      {{"--reset"}, "--reset needs a NAME"},
      {{"--reset", "TaxRate", "Nothing"}, "no setting is named 'Nothing'"},
      {{"--set", "--dry-run"}, "--set needs NAME=VALUE or -"},
      {{"--directory"}, "--directory needs a directory"},
      {{"--directory=", "--get"}, "--directory needs a directory"},
      {{"-C", "", "--get"}, "-C needs a directory"},
      {{"--list", "x"}, "unexpected argument 'x' after --list"},
      {{"--check", "--raw"}, "--raw goes with --list and --get"},
      {{"--names", "TaxRate"}, "unexpected argument 'TaxRate' after --names"},
      {{"--get", "TaxRate", "Wide\x1bPrint"}, "no setting is named 'Wide\u2190Print'"},
      {{"--get", "--jsn"}, "unknown option '--jsn'"},
      {{"--get", "--raw", "TaxRate", "--json"}, "--raw and --json exclude each other"},
      {{"--set", "Tax\nRate=.07"}, "no setting is named 'Tax\u25d9Rate'"},
      {{"--set", "\x1b]0;TITLE\a=1"}, "no setting is named '\u2190]0;TITLE\u2022'"},
      {{"--set", "\x1b[2J"}, "'\u2190[2J' is not NAME=VALUE"},
      {{"--get",
        "\xc2\x9b"
        "2J\x9b"},
       "no setting is named '?2J?'"},
      {{"--set",
        "FooterLine1=\xc2\x9b"
        "2J"},
       "FooterLine1: U+009B is not in code page 437"},
      {{"-C"}, "-C needs a directory"},
      {{"-C", "."}, "-C DIR needs a script option"},
      {{"-C", "nowhere", "--get"}, "-C 'nowhere': No such file or directory"},
      {{"-C", "file", "--get"}, "-C 'file': Not a directory"},
  };
  for (const auto& [args, message] : cases) {
    // Status 2 marks a usage error, and nothing may reach the normal output.
    EXPECT_EQ(Run(args), 2) << message;
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
    const std::string firstLine = run.err.substr(0, run.err.find('\n'));
    // Only the first line is checked, as the message itself ends there. Without the cast, UTF-8
    // bytes would be negative where char is signed and count as control characters.
    EXPECT_TRUE(std::none_of(firstLine.begin(), firstLine.end(), [](char ch) {
      return static_cast<unsigned char>(ch) < 0x20;
    })) << firstLine;
    // Finds the byte alone as well as inside the UTF-8 form of U+009B; none of the pictures
    // expected above contains it.
    EXPECT_EQ(firstLine.find('\x9b'), std::string::npos);
  }
  // The euro sign is valid UTF-8 but has no place in code page 437. It is quoted as itself where
  // the output is UTF-8 and by its number where it is not.
  EXPECT_EQ(Run({"--set", "FooterLine1=\u20ac"}), 2);
  EXPECT_NE(run.err.find("'\u20ac' is not in code page 437"), std::string::npos);
  EXPECT_EQ(Run({"--set", "FooterLine1=\u20ac"}, false), 2);
  EXPECT_NE(run.err.find("U+20AC is not in code page 437"), std::string::npos) << run.err;
  // No refused call may leave a settings file behind.
  EXPECT_FALSE(fs::exists(dir / "TOVA.CNF"));
}

TEST_F(CommandLineOptions, DirectoryOptionWorksOnTheSettingsFileThere) {
  fs::create_directories(dir / "shop" / "back");
  EXPECT_EQ(Run({"-C", "shop", "--set", "TaxRate=.07"}), 0) << run.err;
  // The file belongs in shop, not in the directory the command started from.
  EXPECT_FALSE(fs::exists(dir / "TOVA.CNF"));
  EXPECT_EQ(Run({"-C", (dir / "shop").string(), "--get", "TaxRate"}), 0);
  EXPECT_EQ(run.out, ".07\n");
  // Each -C starts from the one before: shop, then shop/back, then .. leads back to shop. Taken
  // from the starting directory, back would not exist and the call would fail.
  EXPECT_EQ(Run({"-C", "shop", "-C", "back", "-C", "..", "--check"}), 0) << run.out;
  EXPECT_EQ(Run({"-C", "shop/back", "--get", "TaxRate"}), 0);
  EXPECT_EQ(run.out, ".05\n") << "none there: the defaults";
}

// Every way getopt_long lets an option be written gives what its plain form gives: abbreviated
// long options, --opt=ARG, -CDIR, options after operands, and "--" before an operand that
// starts with '-'.
TEST_F(CommandLineOptions, EveryGnuFormOfAnOptionDoesWhatItsPlainFormDoes) {
  fs::create_directories(dir / "shop");
  using Args = std::vector<std::string_view>;
  // The other ways to write a command, which must match the plain one in exit status, output and
  // messages.
  struct Forms {
    Args plain;
    std::vector<Args> others;
  };
  // These only read or use --dry-run, so they can share one file in any order. An abbreviation
  // must be long enough to fit a single option: --de is, while --d would also fit --directory and
  // --dry-run.
  const Forms cases[] = {
      {{"--help"}, {{"-h"}, {"--he"}, {"--h"}}},
      {{"--version"}, {{"-V"}, {"--ver"}, {"--v"}}},
      {{"-C", "shop", "--get", "TaxRate"},
       {{"-Cshop", "--get", "TaxRate"},
        {"--directory=shop", "--get=TaxRate"},
        {"--directory", "shop", "--g", "TaxRate"},
        {"--dir=shop", "--get", "--", "TaxRate"},
        {"--get", "TaxRate", "-C", "shop"},
        {"TaxRate", "--ge", "-Cshop"}}},
      {{"-C", "shop", "--get", "TaxRate", "WidePrint", "--raw"},
       {{"-Cshop", "--raw", "--get=TaxRate", "WidePrint"},
        {"--ra", "-Cshop", "--g", "TaxRate", "WidePrint"}}},
      {{"--list", "--raw"}, {{"--raw", "--list"}, {"--l", "--ra"}, {"--li", "--raw", "--"}}},
      {{"--list", "--json"}, {{"--js", "--lis"}}},
      {{"--check", "--json"}, {{"--json", "--c"}, {"--ch", "--j"}}},
      {{"--names"}, {{"--n"}, {"--nam"}}},
      {{"--describe", "EnvelopeTab"}, {{"--describe=EnvelopeTab"}, {"--de", "envelopetab"}}},
      {{"--set", "--dry-run", "TaxRate=.09"},
       {{"--set=TaxRate=.09", "--dry-run"},
        {"--dr", "--se", "TaxRate=.09"},
        {"--set", "--dry", "--", "TaxRate=.09"}}},
      {{"--reset", "--dry-run", "TaxRate"},
       {{"--reset=TaxRate", "--dry-run"}, {"--dry-", "--res", "TaxRate"}}},
  };
  // A tax rate other than the default .05 shows up any form that loses its -C shop.
  ASSERT_EQ(Run({"-C", "shop", "--set", "TaxRate=.07", "WidePrint=YES"}), 0) << run.err;
  for (const Forms& c : cases) {
    const int status = Run(c.plain);
    // A copy, because the next Run replaces run.
    const ScriptRun plain = run;
    // Two empty outputs would match without proving anything.
    EXPECT_NE(plain.out, "") << c.plain[0];
    for (const Args& other : c.others) {
      EXPECT_EQ(Run(other), status) << other[0] << " " << run.err;
      EXPECT_EQ(run.out, plain.out) << other[0];
      EXPECT_EQ(run.err, plain.err) << other[0];
    }
  }
  // The forms that write, each on a file of the defaults: the same file after each.
  const std::pair<Args, std::vector<Args>> writes[] = {
      {{"--set", "TaxRate=.08"},
       {{"--set=TaxRate=.08"}, {"--se", "TaxRate=.08"}, {"TaxRate=.08", "--set"}}},
      {{"--reset", "WidePrint", "TaxRate"},
       {{"--reset=WidePrint", "TaxRate"}, {"--res", "--", "WidePrint", "TaxRate"}}},
  };
  // This is the file from shop, with TaxRate .07 and WidePrint YES, so both the --set and the
  // --reset below have something to change.
  const std::string start = ReadFile(dir / "shop" / "TOVA.CNF");
  for (const auto& [plain, others] : writes) {
    WriteFile(dir / "TOVA.CNF", start);
    ASSERT_EQ(Run(plain), 0) << run.err;
    const std::string wanted = ReadFile(dir / "TOVA.CNF");
    // If the plain form changed nothing, a form that does nothing would pass as well.
    EXPECT_NE(wanted, start);
    for (const Args& other : others) {
      // Put back before each form; otherwise the file would already hold the wanted result of the
      // form before.
      WriteFile(dir / "TOVA.CNF", start);
      EXPECT_EQ(Run(other), 0) << other[0] << " " << run.err;
      EXPECT_EQ(ReadFile(dir / "TOVA.CNF"), wanted) << other[0];
    }
  }
}

TEST_F(CommandLineOptions, DirectoryThatCannotBeEnteredFailsAndChangesNothing) {
  fs::create_directories(dir / "shop");
  ASSERT_EQ(Run({"-C", "shop", "--set", "TaxRate=.07"}), 0) << run.err;
  // As root the probe runs as another user, to whom the closed directory is closed as well.
  fs::permissions(dir / "shop", fs::perms::owner_read | fs::perms::owner_write);
  // The other user must be able to get through the outer directory, so that only the closed shop
  // can refuse.
  fs::permissions(dir.path(), fs::perms::all);
  // Status and message come back as one string, since what a child process changes in run does not
  // reach this one.
  const std::string probed = test::RunInChild(
      [&] {
        return std::to_string(Run({"-C", "shop", "--set", "TaxRate=.08"})) + " " + run.err;
      },
      /*asNobody=*/true);
  // The leading 1 is the exit status: a directory that cannot be entered is a failure, not a usage
  // error with status 2.
  EXPECT_EQ(probed, "1 tovacfg: -C 'shop': Permission denied\n");
  // Needed to read the file below, and for the clean-up, which restores access to the outer
  // directory only.
  fs::permissions(dir / "shop", fs::perms::owner_all);
  // The file keeps each value on a line of its own ending in CR LF; .07 must still be there and
  // not .08.
  EXPECT_NE(ReadFile(dir / "shop" / "TOVA.CNF").find("\r\n.07\r\n"), std::string::npos);
}

// jq reads what is written as JSON back as the text options write it.
std::string Jq(const std::string& filter, const std::string& json) {
  // With -r jq prints strings decoded and without quotes, so the result can be compared with plain
  // text.
  ChildResult jq = RunChild({"jq", "-r", filter}, json, ChildOutput::kBoth);
  // This text matches no expected output, so a caller that did not check for jq first fails
  // instead of passing.
  if (!jq.start.ok()) return "(no jq)";
  EXPECT_EQ(jq.exitStatus, 0) << jq.output << "\n" << json;
  return jq.output;
}

TEST_F(CommandLineOptions, JsonIsUtf8ThatAParserReadsBackAsTheText) {
  if (!RunChild({"jq", "--version"}, "", ChildOutput::kBoth).start.ok())
    GTEST_SKIP() << "needs jq (Debian package jq) to parse the JSON";
  Settings s;
  LoadDefaults(s);
  // The four values hold what JSON must escape or convert: a control character, a byte above 127
  // (0x82 is é in code page 437), quotes with a backslash, and a NUL. The NUL needs the explicit
  // length 7, as a plain literal would end at it.
  s[1] = "Bell\x07";
  s[3] = "Caf\x82";
  s[34] = "Say \"hi\" \\ back";
  s[35] = std::string("nul\0end", 7);
  WriteFile(dir / "TOVA.CNF", SettingsFileBytes(s));

  ASSERT_EQ(Run({"--get"}), 0);
  const std::string text = run.out;
  ASSERT_EQ(Run({"--get", "--json"}, false), 0) << "UTF-8 whatever the locale";
  EXPECT_EQ(run.out.find('\n'), run.out.size() - 1) << "one line";
  // The filter rebuilds the NAME=value lines that --get prints without --json, so both outputs
  // must agree on every setting.
  EXPECT_EQ(Jq(R"jq(to_entries[] | "\(.key)=\(.value)")jq", run.out), text);

  ASSERT_EQ(Run({"--get", "headerline1", "--json"}), 0);
  EXPECT_EQ(Jq(".HeaderLine1", run.out), "Say \"hi\" \\ back\n");
  // The second name is another spelling of HeaderLine1, and the last repeats the first in lower
  // case. The filter uses keys_unsorted because keys would sort the names and hide their order.
  ASSERT_EQ(Run({"--get", "--json", "TaxRate", "Header Line #1", "taxrate"}), 0);
  EXPECT_EQ(Jq("keys_unsorted | join(\" \")", run.out), "TaxRate HeaderLine1\n")
      << "in the order asked, each once";

  ASSERT_EQ(Run({"--list"}), 0);
  const std::string list = run.out;
  ASSERT_EQ(Run({"--list", "--json"}, false), 0);
  EXPECT_EQ(Jq(".lines | length", run.out), "57\n");
  EXPECT_EQ(Jq(".lines[]", run.out), list);
}

// What --describe --json says of each setting, read back by jq, against what --set takes: the
// default and every value listed are taken, and so are the widest value and the ends of a
// range; one character more, a number past the range, a character of a class not listed and
// a text not among the values are refused.
TEST_F(CommandLineOptions, DescribeSaysWhatSetTakesAndRefusesForEverySetting) {
  if (!RunChild({"jq", "--version"}, "", ChildOutput::kBoth).start.ok())
    GTEST_SKIP() << "needs jq (Debian package jq) to parse the JSON";
  ASSERT_EQ(Run({"--describe", "--json"}), 0);
  // One line per setting with six fields parted by tabs: name, width, character classes, range,
  // values and default. What a setting lacks becomes 0 or an empty field, so the positions never
  // shift.
  const std::string rows = Jq(
      R"jq(to_entries[] | .value as $v | [.key, ($v.width // 0), (($v.takes // []) | join(",")),
           (($v.range // []) | map(tostring) | join(",")), (($v.values // []) | join(" ")),
           $v.default] | join("\t"))jq",
      run.out);
  std::istringstream lines(rows);
  int described = 0;
  for (std::string line; std::getline(lines, line); ++described) {
    std::vector<std::string> f;
    // Split by hand to keep empty fields, which reading with >> would skip.
    for (size_t start = 0;;) {
      const size_t tab = line.find('\t', start);
      f.push_back(line.substr(start, tab - start));
      if (tab == std::string::npos) break;
      start = tab + 1;
    }
    ASSERT_EQ(f.size(), 6u) << line;
    const std::string& name = f[0];
    const size_t width = std::stoul(f[1]);
    const std::string &takes = f[2], &range = f[3];
    // With --dry-run nothing is written, so each value is tried against the same settings.
    auto sets = [&](const std::string& value) {
      return Run({"--set", "--dry-run", name + "=" + value});
    };
    EXPECT_EQ(sets(f[5]), 0) << name << " default " << run.err;
    std::vector<std::string> values;
    // The stream has its own copy of the list, and f[4] serves as the buffer for each word; it
    // must not be read as the list after this loop.
    for (std::istringstream v(f[4]); v >> f[4];) values.push_back(f[4]);
    for (const std::string& value : values) EXPECT_EQ(sets(value), 0) << name << " " << value;
    if (!values.empty()) {
      // A Q in front makes a text that is not listed: YES becomes QYES.
      EXPECT_EQ(sets("Q" + values[0]), 2) << name;
    }
    // No width was given, so the setting must offer listed values instead, and the field checks
    // below do not apply.
    if (width == 0) {
      EXPECT_FALSE(values.empty()) << name << " has neither a field nor values";
      continue;
    }
    EXPECT_EQ(sets(std::string(width + 1, '1')), 2) << name << " wider than " << width;
    if (!range.empty()) {
      // For a range of "1,80" the first stoi stops at the comma and gives 1; the second starts
      // after it and gives 80.
      const int first = std::stoi(range), last = std::stoi(range.substr(range.find(',') + 1));
      EXPECT_EQ(sets(std::to_string(first)), 0) << name;
      EXPECT_EQ(sets(std::to_string(last)), 0) << name;
      EXPECT_EQ(sets(std::to_string(last + 1)), 2) << name;
      // A number is judged by its range, so the character classes are not tried on it.
      continue;
    }
    const std::pair<std::string, char> classes[] = {
        {"letters", 'A'}, {"digits", '7'}, {"punctuation", '%'}, {"blanks", ' '}};
    // Each class is tried with one character that fills the field, which also proves that the full
    // width is taken: a width of 4 gives "7777" for the digits.
    for (const auto& [cls, ch] : classes) {
      // A blank can only be inside a value: at either end it is dropped.
      const std::string value = ch == ' ' ? "7 7" : std::string(width, ch);
      // "7 7" is three characters long and would be refused by a narrower field for its length.
      if (ch == ' ' && width < 3) continue;
      const bool taken = takes.find(cls) != std::string::npos;
      EXPECT_EQ(sets(value), taken ? 0 : 2) << name << " '" << value << "' " << takes;
    }
    if (takes.find("128 to 255") != std::string::npos) {
      // One character in code page 437, though two bytes in the UTF-8 argument.
      EXPECT_EQ(sets("\u00e9"), 0) << name;
    }
  }
  // Without this count, a setting missing from the description, or no rows at all, would pass
  // unnoticed.
  EXPECT_EQ(described, Settings::kSlots);
}

}  // namespace
}  // namespace tova
