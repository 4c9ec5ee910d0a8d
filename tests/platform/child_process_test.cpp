/*
 * Runs real programs through RunChild and checks the ChildResult that comes back: the output kept,
 * the exit status, a failed start and whether the input was taken. A zero exit status alone does
 * not make ok() true, as the unread-input case shows.
 */
#include "platform/child_process.h"

#include <gtest/gtest.h>

namespace tova {
namespace {

TEST(RunChild, ArgumentsGoAsTheyStandWithNoShellBetween) {
  // printf reuses its format for each argument, so every "|" in the output marks where one
  // argument ended.
  const ChildResult run =
      RunChild({"printf", "%s|", "a b", "$(touch x);*"}, "", ChildOutput::kBoth);
  EXPECT_TRUE(run.ok());
  EXPECT_EQ(run.output, "a b|$(touch x);*|");
}

TEST(RunChild, StandardOutputIsDroppedUnlessKept) {
  const std::vector<std::string> argv = {"sh", "-c", "cat; echo to-err >&2; exit 3"};
  const ChildResult quiet = RunChild(argv, "to-out\n", ChildOutput::kErrorsOnly);
  EXPECT_EQ(quiet.output, "to-err\n");
  EXPECT_EQ(quiet.exitStatus, 3);
  EXPECT_FALSE(quiet.ok());
  EXPECT_EQ(RunChild(argv, "to-out\n", ChildOutput::kBoth).output, "to-out\nto-err\n");
}

TEST(RunChild, EnvironmentEntriesReplaceInheritedOnes) {
  ::setenv("TOVA_CHILD_PROBE", "inherited", 1);
  const ChildResult run = RunChild({"sh", "-c", "printf '%s %s' \"$TOVA_CHILD_PROBE\" \"$EXTRA\""},
                                   "", ChildOutput::kBoth, {"TOVA_CHILD_PROBE=given", "EXTRA=x"});
  ::unsetenv("TOVA_CHILD_PROBE");
  EXPECT_EQ(run.output, "given x");
}

// A program that stops reading early must not take this process down with SIGPIPE.
TEST(RunChild, InputTheProgramLeavesUnreadIsNoticedNotFatal) {
  // 4 << 20 bytes is 4 MiB, more than a pipe holds by default, so the write cannot complete before
  // the program exits.
  const ChildResult run = RunChild({"true"}, std::string(4 << 20, 'x'), ChildOutput::kBoth);
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_FALSE(run.inputTaken);
  EXPECT_FALSE(run.ok());
}

TEST(RunChild, ProgramThatIsNotThereCannotStart) {
  const ChildResult run = RunChild({"tova-no-such-program"}, "x", ChildOutput::kBoth);
  EXPECT_EQ(run.start.error, ENOENT);
  EXPECT_FALSE(run.ok());
}

TEST(RunChild, LargeInputAndOutputAtOnceDoNotStall) {
  const std::string big(1 << 20, 'y');
  // cat writes while it is still reading: sending all the input before reading any output would
  // fill both pipes and leave both sides waiting.
  const ChildResult run = RunChild({"cat"}, big, ChildOutput::kBoth);
  EXPECT_TRUE(run.ok());
  EXPECT_EQ(run.output.size(), 64u * 1024) << "what a program says is kept up to a limit";
}

}  // namespace
}  // namespace tova
