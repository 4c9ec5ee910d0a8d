// The scripts of `make test`: the one list of Debian packages, and the list of skipped tests
// with their reasons it prints at the end.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/child_process.h"
#include "testkit/temp_dir.h"

namespace tova {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using test::WriteFile;

const fs::path kScripts = fs::path(TOVA_SOURCE_DIR) / "scripts";

// Tools missing from PATH are missing packages: named on the one line to run, and the check
// fails before anything is built; it never installs.
TEST(Deps, CheckNamesTheMissingOnTheLineToRun) {
  ChildResult check = RunChild({"/bin/bash", kScripts / "deps", "check", "build"}, "",
                               ChildOutput::kBoth, {"PATH=/nonexistent"});
  EXPECT_EQ(check.exitStatus, 1) << check.output;
  EXPECT_NE(check.output.find("apt-get install --no-install-recommends g++ cmake make\n"),
            std::string::npos)
      << check.output;
  EXPECT_EQ(check.output.find("command not found"), std::string::npos) << check.output;

  ChildResult usage =
      RunChild({"/bin/bash", kScripts / "deps", "check", "docs"}, "", ChildOutput::kBoth);
  EXPECT_EQ(usage.exitStatus, 2) << usage.output;
}

// A log of a ctest run: a skip with a message of two lines, one without a message, a test
// that passed and one that failed naming the word "Skipped" in its output.
TEST(SkippedTests, EachWithItsReason) {
  TempDir build;
  fs::create_directories(build / "Testing/Temporary");
  WriteFile(build / "Testing/Temporary/LastTest.log",
            "[ RUN      ] Spooler.PrintsRaw\n"
            "/src/tests/spooler_test.cpp:12: Skipped\n"
            "no print server\n"
            "on this machine\n"
            "[  SKIPPED ] Spooler.PrintsRaw (0 ms)\n"
            "[  SKIPPED ] 1 test, listed below:\n"
            "[  SKIPPED ] Spooler.PrintsRaw\n"
            "[ RUN      ] Files.SaveKeepsTheOwner\n"
            "[       OK ] Files.SaveKeepsTheOwner (1 ms)\n"
            "[ RUN      ] Files.ReportsSkipped\n"
            "/src/tests/files_test.cpp:40: expected: Skipped\n"
            "[  FAILED  ] Files.ReportsSkipped (2 ms)\n"
            "[ RUN      ] Mount.SmallFileSystem\n"
            "[  SKIPPED ] Mount.SmallFileSystem (0 ms)\n");
  ChildResult listed =
      RunChild({"/bin/bash", kScripts / "skipped-tests", build.path()}, "", ChildOutput::kBoth);
  ASSERT_TRUE(listed.ok()) << listed.output;
  EXPECT_EQ(listed.output,
            "2 tests skipped:\n"
            "  Mount.SmallFileSystem: no reason given\n"
            "  Spooler.PrintsRaw: no print server on this machine\n");

  TempDir none;
  ChildResult nothing =
      RunChild({"/bin/bash", kScripts / "skipped-tests", none.path()}, "", ChildOutput::kBoth);
  EXPECT_TRUE(nothing.ok());
  EXPECT_EQ(nothing.output, "");
}

}  // namespace
}  // namespace tova
