// The Windows program (build-windows/tovacfg.exe) under wine in a tmux pane of 80 x 25, side by
// side with this build's program on the same keys: the same screens, the same TOVA.CNF, and
// F10 starting the main program. Run by `make windows-test`, which sets TOVA_WINDOWS_SMOKE.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <thread>

#include "app/default_listing.h"
#include "e2e/menu_start.h"
#include "e2e/tmux_session.h"
#include "platform/private_cups.h"
#include "settings/settings_file.h"
#include "testkit/temp_dir.h"

namespace tova::test {
namespace {

namespace fs = std::filesystem;

// The Windows build: TOVA_WINDOWS_BUILD, which make windows-test sets, or build-windows.
const fs::path kWindowsBuild = [] {
  const char* dir = std::getenv("TOVA_WINDOWS_BUILD");
  return fs::absolute(dir && *dir ? fs::path(dir) : fs::path(TOVA_SOURCE_DIR "/build-windows"));
}();

// A POSIX path as wine names it: through drive Z:, the root.
std::string WinePath(const fs::path& posix) {
  std::string path = "Z:" + posix.string();
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

// One of the two programs in a pane of its own, in a working directory of its own, with the
// main program TOVA_MAIN names.
struct ProgramRun {
  TempDir dir;
  std::unique_ptr<TmuxSession> tmux;
  std::string Cnf() const { return ReadFile(dir / kSettingsFileName); }
};

void StartPosix(ProgramRun& run) {
  TmuxSession::Options o;
  o.workDir = run.dir.path();
  o.env = {"TOVA_MAIN=/bin/true"};
  run.tmux = std::make_unique<TmuxSession>(std::vector<std::string>{TOVA_BINARY_DIR "/tovacfg"}, o);
}

// passOn: variables of this process's environment that the program gets too.
void StartWindows(ProgramRun& run, std::vector<std::string> passOn = {}) {
  TmuxSession::Options o;
  o.workDir = run.dir.path();
  // The main program writes what it was given to main.out and ends with status 7.
  o.env = {"TOVA_MAIN=" + WinePath(kWindowsBuild / "tova_print_args.exe") + " " +
           WinePath(run.dir / "main.out") + " first \"two words\""};
  for (const std::string& name : passOn)
    if (const char* value = std::getenv(name.c_str())) o.env.push_back(name + "=" + value);
  run.tmux = std::make_unique<TmuxSession>(
      std::vector<std::string>{TOVA_SOURCE_DIR "/scripts/wine-run",
                               (kWindowsBuild / "wine").string(),
                               (kWindowsBuild / "tovacfg.exe").string()},
      o);
}

class WindowsConsole : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("TOVA_WINDOWS_SMOKE")) GTEST_SKIP() << "run by make windows-test";
    ASSERT_TRUE(fs::exists(kWindowsBuild / "tovacfg.exe")) << "make windows first";
    StartPosix(posix);
    StartWindows(windows);
    for (ProgramRun* r : {&posix, &windows})
      ASSERT_TRUE(r->tmux->WaitForAt(19, 21, kMainMenuPrompt, std::chrono::seconds(30)))
          << r->tmux->Dump();
  }
  // Both show the same text, glyph for glyph. The colours are not compared: wine's console
  // in a terminal does not send every change of colour (of the main menu's 2000 cells, 139
  // show the terminal's own colours); tests/windows reads them back from the console itself.
  void ExpectSameScreen(const char* where) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (windows.tmux->Lines() != posix.tmux->Lines() &&
           std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(windows.tmux->Lines(), posix.tmux->Lines()) << where << "\n" << windows.tmux->Dump();
  }
  // Waits for the text in both panes.
  void WaitBoth(std::string_view text) {
    for (ProgramRun* r : {&posix, &windows}) ASSERT_TRUE(r->tmux->WaitFor(text)) << r->tmux->Dump();
  }

  ProgramRun posix, windows;
};

TEST_F(WindowsConsole, TheScreensKeysSaveAndMainProgramAreThoseOfTheTerminal) {
  ExpectSameScreen("the main menu");
  // The sales tax screen: a rate typed over the field, End (which tmux sends to wine as a code
  // it does not know: the xterm sequence goes instead), the next field.
  for (ProgramRun* r : {&posix, &windows}) r->tmux->Text("s");
  WaitBoth("CONFIGURE SALES TAX SETTINGS");
  for (ProgramRun* r : {&posix, &windows}) r->tmux->Text("7.25");
  posix.tmux->Keys({"End"});
  windows.tmux->Text("\x1b[F");
  for (ProgramRun* r : {&posix, &windows}) r->tmux->Keys({"Down"});
  WaitBoth("Rate.....: 7.25--");
  ExpectSameScreen("the sales tax screen");
  for (ProgramRun* r : {&posix, &windows}) r->tmux->Keys({"F1"});
  WaitBoth(kMainMenuPrompt);
  // The categories: a name with a character beyond ASCII.
  for (ProgramRun* r : {&posix, &windows}) r->tmux->Text("c");
  WaitBoth("RENAME ALL SALES CATEGORIES");
  for (ProgramRun* r : {&posix, &windows}) r->tmux->Text("Caf\xc3\xa9");
  for (ProgramRun* r : {&posix, &windows}) r->tmux->Keys({"Down"});
  WaitBoth("#1: Caf\xc3\xa9 Cat #1");
  ExpectSameScreen("the categories");
  for (ProgramRun* r : {&posix, &windows}) r->tmux->Keys({"F1"});
  WaitBoth(kMainMenuPrompt);
  for (ProgramRun* r : {&posix, &windows}) r->tmux->Keys({"F10"});
  for (ProgramRun* r : {&posix, &windows})
    ASSERT_TRUE(r->tmux->WaitForEnd(std::chrono::seconds(30))) << r->tmux->Dump();
  EXPECT_EQ(windows.Cnf(), posix.Cnf());
  EXPECT_EQ(ReadFile(windows.dir / "main.out"), "first\ntwo words\n");
  EXPECT_EQ(windows.tmux->ExitStatus(), 7) << "the main program's status is the utility's";
}

// The tests of the Windows console that read its buffer back and write its input need a
// console: in a tmux pane, wine's console is the terminal. Each runs in a pane where it does not
// skip itself: the screen's tests in 80 x 25, the notice's in 70 x 20.
void RunConsoleTests(const std::string& filter, int cols, int rows, int expected) {
  TempDir dir;
  TmuxSession::Options o;
  o.workDir = dir.path();
  o.cols = cols;
  o.rows = rows;
  TmuxSession t({TOVA_SOURCE_DIR "/scripts/wine-run", (kWindowsBuild / "wine").string(),
                 (kWindowsBuild / "tova_windows_tests.exe").string(), "--gtest_filter=" + filter,
                 "--gtest_output=xml:" + WinePath(dir / "out.xml")},
                o);
  ASSERT_TRUE(t.WaitForEnd(std::chrono::seconds(60))) << t.Dump();
  const std::string report = ReadFile(dir / "out.xml");
  EXPECT_EQ(t.ExitStatus(), 0) << report;
  EXPECT_NE(report.find("tests=\"" + std::to_string(expected) + "\""), std::string::npos) << report;
  EXPECT_EQ(report.find("<skipped"), std::string::npos) << "skipped on a console:\n" << report;
  EXPECT_EQ(report.find("<failure"), std::string::npos) << report;
}

TEST(WindowsConsoleBuffer, TheConsolesOwnTestsPassOnARealConsole) {
  if (!std::getenv("TOVA_WINDOWS_SMOKE")) GTEST_SKIP() << "run by make windows-test";
  RunConsoleTests("OwnConsole.*-OwnConsole.AWindowTooSmall*", 80, 25, 3);
  RunConsoleTests("OwnConsole.AWindowTooSmall*", 70, 20, 1);
}

// The script options take a value beyond ASCII from the command line and give it back in UTF-8
// to a file and through the console's own call to a console.
TEST(WindowsConsoleScripts, AValueBeyondAsciiSurvivesTheCommandLineAFileAndTheConsole) {
  if (!std::getenv("TOVA_WINDOWS_SMOKE")) GTEST_SKIP() << "run by make windows-test";
  TempDir dir;
  const std::vector<std::string> exe = {TOVA_SOURCE_DIR "/scripts/wine-run",
                                        (kWindowsBuild / "wine").string(),
                                        (kWindowsBuild / "tovacfg.exe").string()};
  auto with = [&](std::vector<std::string> args) {
    std::vector<std::string> argv = exe;
    argv.insert(argv.begin() + 3, "-C");
    argv.insert(argv.begin() + 4, WinePath(dir.path()));
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
  };
  int status = -1;
  RunProgram(with({"--set", "CategoryName1=Caf\xc3\xa9 \xe2\x95\x91"}), &status);
  ASSERT_EQ(status, 0);
  EXPECT_EQ(RunProgram(with({"--get", "CategoryName1"}), &status), "Caf\xc3\xa9 \xe2\x95\x91\n");
  TmuxSession::Options o;
  o.workDir = dir.path();
  // The pane is kept after the program ends, for its output to be read.
  std::vector<std::string> kept = {"/bin/sh", "-c", "\"$@\"; read x", "sh"};
  for (const std::string& a : with({"--get", "CategoryName1"})) kept.push_back(a);
  TmuxSession t(kept, o);
  EXPECT_TRUE(t.WaitFor("Caf\xc3\xa9 \xe2\x95\x91", std::chrono::seconds(30))) << t.Dump();
}

// A save under way when Ctrl-C ends the run leaves no temporary file: the console's control
// event runs the program's actions first.
TEST(WindowsConsoleCtrlC, ASaveUnderWayLeavesNoTemporaryFile) {
  if (!std::getenv("TOVA_WINDOWS_SMOKE")) GTEST_SKIP() << "run by make windows-test";
  TempDir dir;
  TmuxSession::Options o;
  o.workDir = dir.path();
  TmuxSession t(
      {TOVA_SOURCE_DIR "/scripts/wine-run", (kWindowsBuild / "wine").string(),
       (kWindowsBuild / "tova_interrupted_save.exe").string(), WinePath(dir / "TOVA.$$$")},
      o);
  ASSERT_TRUE(t.WaitFor("writing", std::chrono::seconds(30))) << t.Dump();
  ASSERT_TRUE(fs::exists(dir / "TOVA.$$$"));
  t.Keys({"C-c"});
  ASSERT_TRUE(t.WaitForEnd(std::chrono::seconds(30))) << t.Dump();
  // Had the program only read the key and ended, the file would stand: closing a temporary file
  // leaves it for the rename.
  EXPECT_FALSE(fs::exists(dir / "TOVA.$$$"));
}

// The listing through wine's spooler, which hands a RAW job to the print server: the private
// one of the tests, its queue the default printer.
TEST(WindowsConsoleSpooler, LPrintsTheDefaultsThroughTheSpoolerByteForByte) {
  if (!std::getenv("TOVA_WINDOWS_SMOKE")) GTEST_SKIP() << "run by make windows-test";
  ASSERT_TRUE(MissingCupsPrograms().empty()) << "install cups (scripts/deps test)";
  PrivateCups cups;
  if (std::optional<std::string> failure = cups.Start()) FAIL() << *failure;
  RawPort printerPort;
  ASSERT_TRUE(cups.AddRawQueue("desk", printerPort.port()).ok());
  ASSERT_TRUE(cups.Admin({"-d", "desk"}).ok());
  ProgramRun run;
  StartWindows(run, {"CUPS_SERVER", "CUPS_SERVERROOT"});
  ASSERT_TRUE(run.tmux->WaitFor(kMainMenuPrompt, std::chrono::seconds(30))) << run.tmux->Dump();
  run.tmux->Text("l");
  ASSERT_TRUE(run.tmux->WaitFor("HIT 'ENTER' WHEN YOUR PRINTER IS READY TO GO..."));
  run.tmux->Keys({"Enter"});
  const std::optional<std::string> received = printerPort.Receive(std::chrono::seconds(30));
  ASSERT_TRUE(received) << "nothing reached the printer\n" << cups.ErrorLog() << run.tmux->Dump();
  EXPECT_EQ(*received, DefaultListing());
  EXPECT_TRUE(cups.WaitUntilIdle("desk", std::chrono::seconds(30)));
  EXPECT_FALSE(run.tmux->WaitFor("NOT PRINTED", std::chrono::milliseconds(200)));
}

}  // namespace
}  // namespace tova::test
