// The script options of the real program, with no terminal anywhere.
#include <gtest/gtest.h>

#include "e2e/tmux_session.h"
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

TEST(ScriptOptionsE2e, HelpAndUsageNameTheOptions) {
  int status = -1;
  const std::string help = RunProgram({kBinary, "--help"}, &status);
  for (const char* part : {"--list", "--get", "--set NAME=VALUE", "--check", "--raw"})
    EXPECT_NE(help.find(part), std::string::npos) << part;
}

}  // namespace
}  // namespace tova::test
