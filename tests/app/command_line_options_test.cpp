// The command line as a whole: help and version, -C DIR, JSON output, and what every message
// echoes of an argument.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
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

class CommandLineOptions : public ::testing::Test {
 protected:
  int Run(std::vector<std::string_view> args, bool utf8 = true) {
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
    for (const char* option :
         {"-h, --help", "-V, --version", "-C DIR", "--list", "--get [NAME]", "--set NAME=VALUE...",
          "--check", "--raw", "--json", "--names", "TOVA_PRINTER", "tovacfg(1)"})
      EXPECT_NE(run.out.find(option), std::string::npos) << option;
  }
  for (std::string_view version : {"-V", "--version"}) {
    EXPECT_EQ(Run({version}), 0);
    EXPECT_EQ(run.out, "tovacfg 6.4 (settings file TOVA.CNF, version line \"" +
                           std::string(kVersionLine) + "\")\n");
  }
}

// Every usage error names the argument at fault, on one line, with any control character
// or character code page 437 lacks shown as the values show them.
TEST_F(CommandLineOptions, UsageErrorsNameTheWrongArgumentAndSendNoControlBytes) {
  WriteFile(dir / "file", "");
  const std::pair<std::vector<std::string_view>, std::string> cases[] = {
      {{"--help", "foo"}, "unexpected argument 'foo' after --help"},
      {{"-V", "extra"}, "unexpected argument 'extra' after -V"},
      {{"--frob"}, "unknown option '--frob'"},
      {{"--list", "x"}, "unexpected argument 'x' after --list"},
      {{"--check", "--raw"}, "unexpected argument '--raw' after --check"},
      {{"--names", "TaxRate"}, "unexpected argument 'TaxRate' after --names"},
      {{"--get", "TaxRate", "Wide\x1bPrint"},
       "unexpected argument 'Wide\u2190Print' after --get TaxRate"},
      {{"--get", "--jsn"}, "unknown option '--jsn' after --get"},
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
       "FooterLine #1: U+009B is not in code page 437"},
      {{"-C"}, "-C needs a directory"},
      {{"-C", "."}, "-C DIR needs a script option after it"},
      {{"-C", "nowhere", "--get"}, "-C 'nowhere': No such file or directory"},
      {{"-C", "file", "--get"}, "-C 'file': Not a directory"},
  };
  for (const auto& [args, message] : cases) {
    EXPECT_EQ(Run(args), 2) << message;
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
    const std::string firstLine = run.err.substr(0, run.err.find('\n'));
    EXPECT_TRUE(std::none_of(firstLine.begin(), firstLine.end(), [](char ch) {
      return static_cast<unsigned char>(ch) < 0x20;
    })) << firstLine;
    EXPECT_EQ(firstLine.find('\x9b'), std::string::npos);
  }
  EXPECT_EQ(Run({"--set", "FooterLine1=\u20ac"}), 2);
  EXPECT_NE(run.err.find("'\u20ac' is not in code page 437"), std::string::npos);
  EXPECT_EQ(Run({"--set", "FooterLine1=\u20ac"}, false), 2);
  EXPECT_NE(run.err.find("U+20AC is not in code page 437"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(dir / "TOVA.CNF"));
}

TEST_F(CommandLineOptions, DirectoryOptionWorksOnTheSettingsFileThere) {
  fs::create_directories(dir / "shop" / "back");
  EXPECT_EQ(Run({"-C", "shop", "--set", "TaxRate=.07"}), 0) << run.err;
  EXPECT_FALSE(fs::exists(dir / "TOVA.CNF"));
  EXPECT_EQ(Run({"-C", (dir / "shop").string(), "--get", "TaxRate"}), 0);
  EXPECT_EQ(run.out, ".07\n");
  EXPECT_EQ(Run({"-C", "shop", "-C", "back", "-C", "..", "--check"}), 0) << run.out;
  EXPECT_EQ(Run({"-C", "shop/back", "--get", "TaxRate"}), 0);
  EXPECT_EQ(run.out, ".05\n") << "none there: the defaults";
}

TEST_F(CommandLineOptions, DirectoryThatCannotBeEnteredFailsAndChangesNothing) {
  fs::create_directories(dir / "shop");
  ASSERT_EQ(Run({"-C", "shop", "--set", "TaxRate=.07"}), 0) << run.err;
  // As root the probe runs as another user, to whom the closed directory is closed as well.
  fs::permissions(dir / "shop", fs::perms::owner_read | fs::perms::owner_write);
  fs::permissions(dir.path(), fs::perms::all);
  const std::string probed = test::RunInChild(
      [&] {
        return std::to_string(Run({"-C", "shop", "--set", "TaxRate=.08"})) + " " + run.err;
      },
      /*asNobody=*/true);
  EXPECT_EQ(probed, "1 tovacfg: -C 'shop': Permission denied\n");
  fs::permissions(dir / "shop", fs::perms::owner_all);
  EXPECT_NE(ReadFile(dir / "shop" / "TOVA.CNF").find("\r\n.07\r\n"), std::string::npos);
}

// jq reads what is written as JSON back as the text options write it.
std::string Jq(const std::string& filter, const std::string& json) {
  ChildResult jq = RunChild({"jq", "-r", filter}, json, ChildOutput::kBoth);
  if (!jq.start.ok()) return "(no jq)";
  EXPECT_EQ(jq.exitStatus, 0) << jq.output << "\n" << json;
  return jq.output;
}

TEST_F(CommandLineOptions, JsonIsUtf8ThatAParserReadsBackAsTheText) {
  if (!RunChild({"jq", "--version"}, "", ChildOutput::kBoth).start.ok())
    GTEST_SKIP() << "needs jq (Debian package jq) to parse the JSON";
  Settings s;
  LoadDefaults(s);
  s[1] = "Bell\x07";
  s[3] = "Caf\x82";
  s[34] = "Say \"hi\" \\ back";
  s[35] = std::string("nul\0end", 7);
  WriteFile(dir / "TOVA.CNF", SettingsFileBytes(s));

  ASSERT_EQ(Run({"--get"}), 0);
  const std::string text = run.out;
  ASSERT_EQ(Run({"--get", "--json"}, false), 0) << "UTF-8 whatever the locale";
  EXPECT_EQ(run.out.find('\n'), run.out.size() - 1) << "one line";
  EXPECT_EQ(Jq(R"jq(to_entries[] | "\(.key)=\(.value)")jq", run.out), text);

  ASSERT_EQ(Run({"--get", "headerline1", "--json"}), 0);
  EXPECT_EQ(Jq(".[\"HeaderLine #1\"]", run.out), "Say \"hi\" \\ back\n");

  ASSERT_EQ(Run({"--list"}), 0);
  const std::string list = run.out;
  ASSERT_EQ(Run({"--list", "--json"}, false), 0);
  EXPECT_EQ(Jq(".lines | length", run.out), "57\n");
  EXPECT_EQ(Jq(".lines[]", run.out), list);
}

}  // namespace
}  // namespace tova
