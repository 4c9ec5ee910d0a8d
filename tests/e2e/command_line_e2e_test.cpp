// The real program's command line: output that cannot be written, and bash's completion.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "e2e/tmux_session.h"
#include "platform/child_process.h"
#include "settings/settings.h"
#include "testkit/temp_dir.h"

namespace tova::test {
namespace {

// Runs the built program, or bash with its completion script, as a child process and compares what
// comes back. The output test goes through sh, which points standard output at a device that is
// always full. The completion tests go through one helper that sources the script in a new bash,
// calls its function on a given word list and returns the offers as lines. Offers are compared in
// order.
const std::string kBinary = TOVA_BINARY_DIR "/tovacfg";
const std::string kCompletion = TOVA_SOURCE_DIR "/completion/tovacfg.bash";

TEST(CommandLineE2e, OutputThatCannotBeWrittenFailsInWords) {
  TempDir dir;
  for (std::vector<std::string> args : {std::vector<std::string>{"--help"},
                                        {"-V"},
                                        {"--get", "TaxRate"},
                                        {"--list", "--json"},
                                        {"--check"}}) {
    // The word after the script becomes $0 and the directory $1, so after the shift "$@" is the
    // program with its arguments. With exec the program replaces the shell, and the exit status is
    // its own.
    std::vector<std::string> argv = {
        "sh",   "-c", "cd \"$1\" && shift && exec \"$@\" >/dev/full", "sh", dir.path().string(),
        kBinary};
    argv.insert(argv.end(), args.begin(), args.end());
    const ChildResult child = RunChild(argv, "", ChildOutput::kErrorsOnly);
    EXPECT_EQ(child.exitStatus, 1) << args[0];
    EXPECT_EQ(child.output, "tovacfg: cannot write to standard output: No space left on device\n")
        << args[0];
  }
}

// What bash's completion offers for the words typed after the program's name, the last the
// one completed.
std::vector<std::string> Completions(std::vector<std::string> words) {
  // After the shift $1 is the program and the rest are the typed words: for "--get", "taxr" $# is
  // 3, so COMP_CWORD is 2 and the previous word "--get". Exit 3 means the script did not load or
  // registered nothing for tovacfg. The count check is needed because printf with no arguments
  // would still print an empty line, read here as an offer.
  std::vector<std::string> argv = {
      "bash",
      "--norc",
      "--noprofile",
      "-c",
      R"(source "$1" && shift && complete -p tovacfg >/dev/null || exit 3
         COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1))
         _tovacfg "$1" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
         ((${#COMPREPLY[@]} == 0)) || printf '%s\n' "${COMPREPLY[@]}")",
      "bash",
      kCompletion,
      kBinary};
  argv.insert(argv.end(), words.begin(), words.end());
  // Error output is captured too, so a complaint from bash turns up as an unexpected offer.
  const ChildResult bash = RunChild(argv, "", ChildOutput::kBoth);
  EXPECT_EQ(bash.exitStatus, 0) << bash.output;
  std::vector<std::string> offered;
  for (size_t start = 0, end; (end = bash.output.find('\n', start)) != std::string::npos;
       start = end + 1)
    offered.push_back(bash.output.substr(start, end - start));
  return offered;
}

using Offered = std::vector<std::string>;

TEST(CommandLineE2e, BashCompletesOptionsDirectoriesAndSettingNames) {
  TempDir dir;
  std::filesystem::create_directories(dir / "shop");
  const std::string shop = (dir / "shop").string();
  // Bash by default splits words at '=', so "--directory=x" is given as three words.
  const std::pair<std::vector<std::string>, Offered> cases[] = {
      {{"--g"}, {"--get"}},
      {{"--ver"}, {"--version"}},
      {{"-"},
       {"-h", "--help", "-V", "--version", "-C", "--directory=", "--list", "--get", "--set",
        "--reset", "--check", "--names", "--describe"}},
      {{"-C", dir.path().string() + "/sh"}, {shop}},
      {{"--directory", "=", dir.path().string() + "/sh"}, {shop}},
      {{"-C", shop, "--"},
       {"--directory=", "--list", "--get", "--set", "--reset", "--check", "--names", "--describe"}},
      {{"-C" + shop, "--li"}, {"--list"}},
      {{"--directory", "=", shop, "--names", ""}, {}},
      {{"--list", ""}, {"--raw", "--json"}},
      {{"--check", "-"}, {"--json"}},
      {{"--get", "taxr"}, {"TaxRate"}},
      {{"--get", "CategoryName1"},
       {"CategoryName1", "CategoryName10", "CategoryName11", "CategoryName12"}},
      {{"--get", "TaxRate", "--raw", "wide"}, {"WidePrint"}},
      {{"--get", "TaxRate", "-"}, {"--raw", "--json"}},
      {{"--reset", "TaxRate", "head"},
       {"HeaderLine1", "HeaderLine2", "HeaderLine3", "HeaderLine4", "HeaderLine5", "HeaderLine6"}},
      {{"--reset", "--d"}, {"--dry-run"}},
      {{"--describe", "env"}, {"EnvelopeTab"}},
      {{"--describe", "EnvelopeTab", "x"}, {}},
      {{"--set", "--dry-run", "TaxRate=.07", "--d"}, {"--dry-run"}},
      {{"-C", shop, "--set", "env"}, {"EnvelopeTab="}},
      {{"--set", "TaxRate", "=", ""}, {}},
      {{"--set", "TaxRate=.0"}, {}},
      {{"--set", "TaxRate", "=", ".07", "wide"}, {"WidePrint="}},
      {{"--check", ""}, {"--json"}},
      {{"--names", ""}, {}},
  };
  for (const auto& [words, offered] : cases) {
    // The label takes the last word, so a case needs at least one.
    EXPECT_EQ(Completions(words), offered) << words.back();
  }
}

TEST(CommandLineE2e, BashCompletesEveryNameOfTheTable) {
  Offered names;
  // Slots count from 1 up to and including kSlots.
  for (int k = 1; k <= Settings::kSlots; ++k) names.push_back(std::string(SlotName(k)) + "=");
  EXPECT_EQ(Completions({"--set", ""}), names);
}

}  // namespace
}  // namespace tova::test
