// The mouse in the real program on a real (tmux) terminal.
#include <gtest/gtest.h>
#include <signal.h>

#include <filesystem>

#include "e2e/tmux_mouse.h"
#include "e2e/tmux_session.h"
#include "support/wait.h"
#include "testkit/temp_dir.h"

namespace tova::test {
namespace {

namespace fs = std::filesystem;

const std::string kBinary = TOVA_BINARY_DIR "/tovacfg";
const std::string kPrompt = "Enter '1st LETTER' Of Your Selection:";

// The program in a temporary directory; once it has ended (or handed over to its main
// application, a stand-in here) a marker file appears.
class Mouse : public ::testing::Test {
 protected:
  void Start(std::vector<std::string> env = {}, int rows = 25, int cols = 80) {
    WriteFile(dir / "TOVA.EXE", "#!/bin/sh\necho ran > marker\nexec sleep 30\n");
    fs::permissions(dir / "TOVA.EXE", fs::perms::owner_all);
    TmuxSession::Options options;
    options.workDir = dir.path();
    options.env = std::move(env);
    options.rows = rows;
    options.cols = cols;
    const std::string script =
        "sh -c 'echo $$ > pid; exec " + kBinary + "'; echo ended > marker; exec sleep 30";
    tmux = std::make_unique<TmuxSession>(std::vector<std::string>{"sh", "-c", script}, options);
    ASSERT_TRUE(tmux->WaitFor(kPrompt)) << tmux->Dump();
    ASSERT_TRUE(WaitForFile(dir / "pid"));
  }

  TempDir dir;
  std::unique_ptr<TmuxSession> tmux;
};

TEST_F(Mouse, ReportingIsOnWhileTheProgramRunsAndOffBeforeTheMainApplication) {
  Start();
  EXPECT_TRUE(MouseReportingOn(*tmux));
  tmux->Keys({"F10"});
  ASSERT_TRUE(WaitForFile(dir / "marker"));
  EXPECT_EQ(ReadFile(dir / "marker"), "ran\n");
  EXPECT_FALSE(MouseReportingOn(*tmux));
}

TEST_F(Mouse, ATerminationSignalSwitchesReportingOff) {
  Start();
  EXPECT_TRUE(MouseReportingOn(*tmux));
  kill(std::stoi(ReadFile(dir / "pid")), SIGTERM);
  ASSERT_TRUE(WaitForFile(dir / "marker"));
  EXPECT_FALSE(MouseReportingOn(*tmux));
}

TEST_F(Mouse, AClickOnCategoriesOpensItAClickOnTheExitHintLeaves) {
  Start();
  TmuxMouse mouse(*tmux);
  mouse.Click(10, 8);
  ASSERT_TRUE(tmux->WaitForAt(3, 26, "RENAME ALL SALES CATEGORIES")) << tmux->Dump();
  mouse.Click(25, 65);  // leaves the screen, as F10 does there
  ASSERT_TRUE(tmux->WaitForAt(19, 21, kPrompt)) << tmux->Dump();
  mouse.Click(25, 65);
  ASSERT_TRUE(WaitForFile(dir / "marker")) << tmux->Dump();
  EXPECT_EQ(ReadFile(dir / "marker"), "ran\n");
  EXPECT_FALSE(MouseReportingOn(*tmux));
}

TEST_F(Mouse, ClicksFindTheScreenCentredInALargerTerminal) {
  Start({}, 31, 100);  // 3 rows above the screen, 10 columns left of it
  TmuxMouse mouse(*tmux, 31, 100);
  mouse.Click(13, 18);
  EXPECT_TRUE(tmux->WaitForAt(6, 36, "RENAME ALL SALES CATEGORIES")) << tmux->Dump();
}

TEST_F(Mouse, TheUserCanRefuseIt) {
  Start({"TOVA_MOUSE=0"});
  EXPECT_FALSE(MouseReportingOn(*tmux));
}

}  // namespace
}  // namespace tova::test
