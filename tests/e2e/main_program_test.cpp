// The real program on a real (tmux) terminal.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "e2e/tmux_session.h"
#include "settings/settings.h"
#include "settings/settings_file.h"
#include "support/wait.h"
#include "testkit/disk.h"
#include "testkit/temp_dir.h"

namespace tova::test {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

const std::string kBinary = TOVA_BINARY_DIR "/tovacfg";
const std::string kPrompt = "Enter '1st LETTER' Of Your Selection:";

// A shell creates the file of a redirection before the command writes to it: wait until the
// file holds a whole line.
bool WaitForLine(const fs::path& path) {
  return WaitUntil([&] {
    const std::string text = fs::exists(path) ? ReadFile(path) : "";
    return !text.empty() && text.back() == '\n';
  });
}

// Waits until the file holds exactly the text; a file is written piece by piece.
bool WaitForContent(const fs::path& path, const std::string& text) {
  return WaitUntil([&] { return fs::exists(path) && ReadFile(path) == text; });
}

// The state letter of a process (R running, S sleeping, Z zombie) and the clock ticks of CPU
// it has used; state 0 when it is gone.
struct ProcessStat {
  char state = 0;
  long ticks = 0;
};
ProcessStat StatOf(int pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  if (!std::getline(stat, text)) return {};
  size_t paren = text.rfind(')');
  if (paren == std::string::npos) return {};
  std::istringstream fields(text.substr(paren + 2));
  ProcessStat st;
  std::string skip;
  fields >> st.state;
  for (int i = 4; i <= 13; ++i) fields >> skip;
  long utime = 0, stime = 0;
  fields >> utime >> stime;
  st.ticks = utime + stime;
  return st;
}

// A process that is gone, or a zombie no one has reaped yet.
bool ProcessEnded(int pid) {
  char state = StatOf(pid).state;
  return state == 0 || state == 'Z';
}

// Whether `stty -a` shows a mode switched on.
bool ModeOn(const std::string& modes, const std::string& mode) {
  std::istringstream words(modes);
  for (std::string w; words >> w;)
    if (w == mode) return true;
  return false;
}

std::string DefaultFileBytes() {
  Settings defaults;
  LoadDefaults(defaults);
  return SettingsFileBytes(defaults);
}

class MainProgram : public ::testing::Test {
 protected:
  // The program in the temporary directory, started by a shell that notes its process id and,
  // once it has ended, how it left the terminal.
  void Start(const std::vector<std::string>& env = {}) {
    TmuxSession::Options options;
    options.workDir = dir.path();
    options.env = env;
    std::string script = "echo $$ > pid; exec " + kBinary;
    tmux = std::make_unique<TmuxSession>(std::vector<std::string>{"sh", "-c", script}, options);
    ASSERT_TRUE(tmux->WaitForAt(19, 21, kPrompt)) << Screen();
    ASSERT_TRUE(WaitForFile(dir / "pid"));
    pid = std::stoi(ReadFile(dir / "pid"));
  }
  // The program started at its menu, then F10: its standard error goes to err.txt and its
  // exit status, once it has ended, to the file status.
  void F10AndItsExitStatus(const std::vector<std::string>& env = {}) {
    TmuxSession::Options options;
    options.workDir = dir.path();
    options.env = env;
    std::string script = kBinary + " 2> err.txt; echo $? > status.tmp; mv status.tmp status";
    tmux = std::make_unique<TmuxSession>(std::vector<std::string>{"sh", "-c", script}, options);
    ASSERT_TRUE(tmux->WaitForAt(19, 21, kPrompt)) << Screen();
    tmux->Keys({"F10"});
    ASSERT_TRUE(WaitForFile(dir / "status"));
  }
  // A stand-in for the main application: notes the terminal's modes and leaves a marker.
  void StubMainApplication() {
    WriteFile(dir / "TOVA.EXE",
              "#!/bin/sh\nstty -a > stty.txt\necho ran > marker\nexec sleep 30\n");
    fs::permissions(dir / "TOVA.EXE", fs::perms::owner_all);
  }
  std::string Tmux(const std::string& format) {
    return RunProgram({"tmux", "-L", tmux->socket(), "display", "-p", "-t", "t", format});
  }
  std::string Screen() {
    std::string out;
    for (const std::string& line : tmux->Lines()) out += line + "\n";
    return out;
  }
  // The terminal modes the main application found: cooked, echoing, the normal screen.
  void ExpectTerminalGivenBack() {
    ASSERT_TRUE(WaitForFile(dir / "marker"));
    std::string modes = ReadFile(dir / "stty.txt");
    for (const char* mode : {"icanon", "echo", "isig", "ixon", "icrnl", "opost"})
      EXPECT_TRUE(ModeOn(modes, mode)) << mode << "\n" << modes;
    EXPECT_EQ(Tmux("#{alternate_on}"), "0\n");
    EXPECT_EQ(Tmux("#{keypad_cursor_flag}#{keypad_flag}"), "00\n");
    EXPECT_TRUE(tmux->Cursor().visible);
  }

  TempDir dir;
  std::unique_ptr<TmuxSession> tmux;
  int pid = 0;
};

TEST_F(MainProgram, ShowsTheMainMenuAtItsRowsColumnsAndColours) {
  Start();
  const std::vector<std::tuple<int, int, std::string>> texts = {
      {1, 7, Glyphs("\xC9\xCD\xCD")},
      {2, 10, " C O N F I G U R E   T O V A - F E L D M A R K   Version 6.4 "},
      {5, 12, "(Changes Are Saved In 'TOVA.CNF' Upon EXIT With F-10 Key)"},
      {7, 3, Glyphs("\xC9")},
      {9, 7, "BACKUPS ----------- Create Or Use 'Insurance' & 'BAK' Backup Files."},
      {12, 7, "LIST DEFAULTS ----- Print A List Of Current Configured Settings."},
      {16, 7, "SALES TAX --------- Set Sales Tax Percentage Rate & Tax Exemptions."},
      {21, 78, Glyphs("\xBC")},
      {24, 1, std::string(80, '_')},
      {25, 1, " F1 = Previous Menu"},
      {25, 62, "F10 = Exit Program"},
  };
  for (const auto& [row, col, text] : texts)
    EXPECT_TRUE(tmux->WaitForAt(row, col, text, 1s)) << row << "," << col << "\n" << Screen();
  struct Colour {
    int row, col, fg, bg;
    bool blink;
  };
  const Colour colours[] = {
      {1, 1, -2, 4, false},   {1, 7, 15, 6, false}, {2, 11, 0, 7, false},
      {5, 12, 7, 4, false},   {9, 7, 11, 0, false}, {9, 27, 7, 0, false},
      {19, 21, 15, 0, false}, {24, 1, 7, 4, false}, {25, 2, 7, 0, false},
  };
  auto styled = tmux->Styled();
  for (const Colour& c : colours) {
    const TmuxSession::Cell& cell = styled[c.row - 1][c.col - 1];
    if (c.fg != -2) {
      EXPECT_EQ(cell.fg, c.fg) << c.row << "," << c.col;
    }
    EXPECT_EQ(cell.bg, c.bg) << c.row << "," << c.col;
  }
  TmuxSession::CursorState cursor = tmux->Cursor();
  EXPECT_EQ(cursor.row, 19);
  EXPECT_EQ(cursor.col, 59);
  EXPECT_TRUE(cursor.visible);
}

TEST_F(MainProgram, ResetThenF10WritesTheDefaultsAndStartsTheMainApplication) {
  Settings changed;
  LoadDefaults(changed);
  changed[slot::kCategoryName] = "Hardware";
  ASSERT_TRUE(SaveSettings(test::Disk(), changed, dir.path()).ok());
  StubMainApplication();
  Start();
  tmux->Text("r");
  ASSERT_TRUE(tmux->WaitFor("ALL SETTINGS ARE NOW RESET TO ORIGINAL DEFAULT SETTINGS:"));
  EXPECT_FALSE(fs::exists(dir / "TOVA.CNF"));
  tmux->Keys({"Enter", "F10"});
  ExpectTerminalGivenBack();
  EXPECT_EQ(ReadFile(dir / "TOVA.CNF"), DefaultFileBytes());
}

// A FIFO with no writer, or a link to an endless device, as TOVA.CNF: the menu comes with the
// defaults at once, and F10 puts a settings file in the name's place, the device untouched.
TEST_F(MainProgram, AFifoOrAnEndlessDeviceAsTheSettingsFileStartsWithTheDefaults) {
  StubMainApplication();
  for (const char* what : {"fifo", "link to /dev/zero"}) {
    SCOPED_TRACE(what);
    fs::remove(dir / "TOVA.CNF");
    fs::remove(dir / "marker");
    if (what[0] == 'f')
      ASSERT_EQ(::mkfifo((dir / "TOVA.CNF").c_str(), 0644), 0);
    else
      fs::create_symlink("/dev/zero", dir / "TOVA.CNF");
    Start();
    tmux->Keys({"F10"});
    ExpectTerminalGivenBack();
    EXPECT_EQ(ReadFile(dir / "TOVA.CNF"), DefaultFileBytes());
    EXPECT_TRUE(fs::is_character_file("/dev/zero"));
  }
}

TEST_F(MainProgram, F1LeavesNoFileBehindEscWritesOne) {
  Start();
  tmux->Keys({"F1", "x"});  // x beeps: once it is read, F1 has been dealt with
  tmux->Text("r");
  ASSERT_TRUE(tmux->WaitFor("ALL SETTINGS ARE NOW RESET"));
  EXPECT_FALSE(fs::exists(dir / "TOVA.CNF"));
  tmux->Keys({"Enter"});
  tmux->Escape();
  ASSERT_TRUE(WaitForFile(dir / "TOVA.CNF"));
  EXPECT_TRUE(tmux->WaitForAt(19, 21, kPrompt));
}

TEST_F(MainProgram, ASettingsFileOfAnotherVersionIsDeleted) {
  WriteFile(dir / "TOVA.CNF", "TOVA FELDMARK 6.3\r\nOld Cat\r\n");
  Start();
  EXPECT_FALSE(fs::exists(dir / "TOVA.CNF"));
}

TEST_F(MainProgram, AMissingMainApplicationIsReportedAfterTheSave) {
  F10AndItsExitStatus();
  if (HasFatalFailure()) return;
  EXPECT_EQ(ReadFile(dir / "status"), "1\n");
  EXPECT_EQ(ReadFile(dir / "err.txt"),
            "tovacfg: cannot start ./TOVA.EXE: No such file or directory (the settings were "
            "saved in TOVA.CNF)\n");
  EXPECT_EQ(ReadFile(dir / "TOVA.CNF"), DefaultFileBytes());
}

// The command of TOVA_MAIN, found on PATH, starts with its words instead of ./TOVA.EXE.
TEST_F(MainProgram, TovaMainIsStartedWithItsWordsFromThePath) {
  StubMainApplication();
  fs::create_directory(dir / "bin");
  WriteFile(dir / "bin/emu", "#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > args\nexec sleep 30\n");
  fs::permissions(dir / "bin/emu", fs::perms::owner_all);
  Start({"TOVA_MAIN= emu\t-exit  TOVA.EXE ",
         "PATH=" + (dir / "bin").string() + ":" + std::getenv("PATH")});
  tmux->Keys({"F10"});
  ASSERT_TRUE(WaitForFile(dir / "args"));
  EXPECT_TRUE(WaitForContent(dir / "args", (dir / "bin/emu").string() + "\n-exit\nTOVA.EXE\n"));
  EXPECT_FALSE(fs::exists(dir / "marker")) << "./TOVA.EXE ran as well";
  EXPECT_EQ(ReadFile(dir / "TOVA.CNF"), DefaultFileBytes());
}

// A file the system cannot run is reported as for ./TOVA.EXE, and no shell runs it instead.
TEST_F(MainProgram, ATovaMainThatCannotRunIsReportedLikeTheMainApplication) {
  WriteFile(dir / "plain", "echo ran > marker\n");
  fs::permissions(dir / "plain", fs::perms::owner_all);
  F10AndItsExitStatus({"TOVA_MAIN=./plain x"});
  if (HasFatalFailure()) return;
  EXPECT_EQ(ReadFile(dir / "status"), "1\n");
  EXPECT_EQ(ReadFile(dir / "err.txt"),
            "tovacfg: cannot start ./plain: Exec format error (the settings were saved in "
            "TOVA.CNF)\n");
  EXPECT_FALSE(fs::exists(dir / "marker"));
}

TEST_F(MainProgram, TerminationSignalsGiveTheTerminalBack) {
  for (int sig : {SIGTERM, SIGHUP}) {
    TempDir run;
    TmuxSession::Options options;
    options.workDir = run.path();
    std::string script = "sh -c 'echo $$ > pid; exec " + kBinary +
                         "'; stty -a > stty.txt; echo ran > marker; exec sleep 30";
    TmuxSession t({"sh", "-c", script}, options);
    ASSERT_TRUE(t.WaitForAt(19, 21, kPrompt));
    ASSERT_TRUE(WaitForFile(run / "pid"));
    kill(std::stoi(ReadFile(run / "pid")), sig);
    ASSERT_TRUE(WaitForFile(run / "marker")) << sig;
    std::string modes = ReadFile(run / "stty.txt");
    for (const char* mode : {"icanon", "echo", "isig", "opost"})
      EXPECT_TRUE(ModeOn(modes, mode)) << sig << " " << mode << "\n" << modes;
    EXPECT_EQ(RunProgram({"tmux", "-L", t.socket(), "display", "-p", "-t", "t", "#{alternate_on}"}),
              "0\n");
  }
}

TEST_F(MainProgram, AStopGivesTheShellItsTerminalAndContinuingRepaints) {
  TempDir run;
  TmuxSession::Options options;
  options.workDir = run.path();
  TmuxSession t({"bash", "--norc", "--noprofile", "-i"}, options);
  t.Text("sh -c 'echo $$ > pid; exec " + kBinary + "'");
  t.Keys({"Enter"});
  ASSERT_TRUE(t.WaitForAt(19, 21, kPrompt));
  ASSERT_TRUE(WaitForFile(run / "pid"));
  kill(std::stoi(ReadFile(run / "pid")), SIGTSTP);
  ASSERT_TRUE(t.WaitFor("Stopped")) << t.Dump();
  auto alternate = [&] {
    return RunProgram({"tmux", "-L", t.socket(), "display", "-p", "-t", "t", "#{alternate_on}"});
  };
  EXPECT_EQ(alternate(), "0\n") << "the shell is back on the normal screen";
  auto keypad = [&] {
    return RunProgram({"tmux", "-L", t.socket(), "display", "-p", "-t", "t",
                       "#{keypad_cursor_flag}#{keypad_flag}"});
  };
  EXPECT_EQ(keypad(), "00\n") << "and has its keypad back";
  t.Text("stty -a > stty.txt; echo ran > marker");
  t.Keys({"Enter"});
  ASSERT_TRUE(WaitForLine(run / "marker")) << "stty has written its file";
  const std::string modes = ReadFile(run / "stty.txt");
  for (const char* mode : {"icanon", "echo", "isig", "opost"})
    EXPECT_TRUE(ModeOn(modes, mode)) << mode << "\n" << modes;
  t.Text("fg");
  t.Keys({"Enter"});
  EXPECT_TRUE(t.WaitForAt(19, 21, kPrompt)) << t.Dump();
  EXPECT_TRUE(t.WaitForAt(9, 7, "BACKUPS -----------"));
  EXPECT_EQ(alternate(), "1\n");
  EXPECT_EQ(keypad(), "11\n");
  EXPECT_FALSE(t.WaitFor("marker", std::chrono::milliseconds(100))) << "repainted whole";
  t.Text("x");  // keys reach the program again: a refused letter changes nothing
  EXPECT_TRUE(t.WaitForAt(19, 21, kPrompt));
}

TEST_F(MainProgram, WaitingForAKeyBlocksAndKillingTheTerminalEndsTheProgram) {
  Start();
  tmux->Escape();  // a lone Esc: the wait for the Esc delay also ends in a block
  // Esc saves, then the menu is drawn again: once the file is there and the program asleep,
  // it is waiting for the next key, however slowly it got there.
  ASSERT_TRUE(WaitForFile(dir / "TOVA.CNF"));
  ASSERT_TRUE(WaitUntil([&] { return StatOf(pid).state == 'S'; })) << StatOf(pid).state;
  ProcessStat before = StatOf(pid);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(StatOf(pid).state, 'S');
    std::this_thread::sleep_for(10ms);
  }
  EXPECT_LE(StatOf(pid).ticks - before.ticks, 1);
  tmux->KillServer();
  EXPECT_TRUE(WaitUntil([&] { return ProcessEnded(pid); }));
}

TEST_F(MainProgram, ResizingRedrawsCentredOrAsksForRoom) {
  Start();
  RunProgram({"tmux", "-L", tmux->socket(), "resize-window", "-t", "t", "-x", "100", "-y", "31"});
  EXPECT_TRUE(tmux->WaitForAt(22, 31, kPrompt)) << Screen();
  RunProgram({"tmux", "-L", tmux->socket(), "resize-window", "-t", "t", "-x", "60", "-y", "20"});
  EXPECT_TRUE(tmux->WaitFor("Please enlarge the terminal to 80 x 25 (it is 60 x 20)")) << Screen();
  RunProgram({"tmux", "-L", tmux->socket(), "resize-window", "-t", "t", "-x", "80", "-y", "25"});
  EXPECT_TRUE(tmux->WaitForAt(19, 21, kPrompt)) << Screen();
}

// An R typed while the notice stands would reset every setting unseen: it is dropped, and so
// the C typed once the menu is back opens the category screen rather than answering a box.
TEST_F(MainProgram, KeysTypedWhileTheNoticeShowsAreDropped) {
  Settings changed;
  LoadDefaults(changed);
  changed[18] = ".07";
  const std::string before = SettingsFileBytes(changed);
  WriteFile(dir / "TOVA.CNF", before);
  Start();
  RunProgram({"tmux", "-L", tmux->socket(), "resize-window", "-t", "t", "-x", "70", "-y", "20"});
  ASSERT_TRUE(tmux->WaitFor("Please enlarge the terminal to 80 x 25")) << Screen();
  tmux->Text("r");
  RunProgram({"tmux", "-L", tmux->socket(), "resize-window", "-t", "t", "-x", "80", "-y", "25"});
  ASSERT_TRUE(tmux->WaitForAt(19, 21, kPrompt)) << Screen();
  tmux->Text("c");
  EXPECT_TRUE(tmux->WaitForAt(3, 26, "RENAME ALL SALES CATEGORIES")) << Screen();
  EXPECT_EQ(ReadFile(dir / "TOVA.CNF"), before);
}

TEST_F(MainProgram, PlainLocalesGetAsciiLookAlikesEightColoursBold) {
  TmuxSession::Options options;
  options.workDir = dir.path();
  options.term = "screen";
  options.lang = "C";
  tmux = std::make_unique<TmuxSession>(std::vector<std::string>{kBinary}, options);
  ASSERT_TRUE(tmux->WaitForAt(19, 21, kPrompt)) << Screen();
  EXPECT_TRUE(tmux->WaitForAt(1, 7, "+====")) << Screen();
  EXPECT_TRUE(tmux->WaitForAt(8, 3, "| ")) << Screen();
  auto styled = tmux->Styled();
  const TmuxSession::Cell& menuWord = styled[8][6];  // (9, 7): yellow, that is bold brown
  EXPECT_EQ(menuWord.fg, 3);
  EXPECT_TRUE(menuWord.bold);
  const TmuxSession::Cell& description = styled[8][26];  // (9, 27): grey, not bold
  EXPECT_EQ(description.fg, 7);
  EXPECT_FALSE(description.bold);
}

TEST(CommandLine, HelpVersionAndUsageErrors) {
  int status = -1;
  std::string help = RunProgram({kBinary, "--help"}, &status);
  EXPECT_EQ(status, 0);
  for (const char* part : {"tovacfg", "TOVA.CNF", "TOVA_DRIVE_", "TOVA_PRINTER", "TOVA_MAIN", "lp"})
    EXPECT_NE(help.find(part), std::string::npos) << part;
  EXPECT_NE(RunProgram({kBinary, "--version"}, &status).find("tovacfg 6.4"), std::string::npos);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(RunProgram({kBinary, "--verbose"}, &status), "");
  EXPECT_EQ(status, 2);
  EXPECT_EQ(RunProgram({kBinary, "--help", "x"}, &status), "");
  EXPECT_EQ(status, 2);
  RunProgram({kBinary}, &status);  // standard input is not a terminal
  EXPECT_EQ(status, 2);
}

}  // namespace
}  // namespace tova::test
