// tovacfg: runs the main menu on the user's terminal, then hands over to ./TOVA.EXE.
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/main_menu.h"
#include "platform/directory_lister.h"
#include "platform/drive_env.h"
#include "platform/fatal_signals.h"
#include "platform/main_command.h"
#include "platform/mouse_mode.h"
#include "platform/posix_file_system.h"
#include "platform/printer.h"
#include "platform/temporary_files.h"
#include "platform/term_caps.h"
#include "platform/terminal_console.h"
#include "platform/terminal_sound.h"
#include "platform/tty.h"
#include "session/session.h"
#include "settings/settings.h"

namespace {

using namespace tova;

// The platform services the screens reach through the session (drive map, printer, directory
// lister) are wired in here, and only here.
struct Services {
  std::unique_ptr<Printer> printer;
  SystemDirectoryLister lister;
};

void ConfigureServices(Session& session, Services& services) {
  services.printer = MakePrinter(std::getenv("TOVA_PRINTER"));
  session.printer = services.printer.get();
  session.drives = DriveMapFromEnvironment([](const char* name) { return std::getenv(name); });
  session.lister = &services.lister;
}

// Runs the menu until F10 ends it, and tells whether the settings were saved; false when the
// terminal went away first.
bool RunOnTerminal(TermCaps caps, const std::string& mainProgram, FileSystem& files, bool& saved) {
  if (WantMouseReporting(caps.mouse, std::getenv("TOVA_MOUSE")))
    SwitchMouseWithAlternateScreen(caps);
  Tty tty(STDIN_FILENO, STDOUT_FILENO, caps);
  std::set_terminate([] {
    RemoveTemporaryFilesNow();
    RestoreTerminalNow();
    std::abort();
  });
  TerminalConsole terminal(tty, caps);
  TerminalSound sound(tty);
  Console console(terminal, sound, terminal);
  Session session(console, ".", files);
  Services services;
  ConfigureServices(session, services);
  try {
    saved = RunMainProgram(session);
    console.Present();
  } catch (const TerminalGone&) {
    tty.Restore();
    std::fprintf(stderr, "tovacfg: the terminal closed; %s was not started\n", mainProgram.c_str());
    return false;
  }
  tty.Restore();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // A file being written when a signal ends the run (a save, a copy, a --set) is removed
  // first, on the screens before the terminal is given back.
  AddFatalSignalAction(RemoveTemporaryFilesNow);
  // Options (--help, --version, and the script options, which need no terminal).
  PosixFileSystem files;
  if (argc > 1) return RunCommandLine(argc, argv, files);
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::fprintf(stderr, "tovacfg: standard input and output must be a terminal\n");
    return 2;
  }
  std::setlocale(LC_ALL, "");
  // Refused before the terminal is touched: no mode changed, no byte sent.
  const TermCaps caps = QueryTermCaps(STDOUT_FILENO);
  if (!caps.ansiCursor) {
    std::fputs(NoAnsiCursorMessage(std::getenv("TERM")).c_str(), stderr);
    return 2;
  }
  const std::vector<std::string> command = MainCommand(std::getenv("TOVA_MAIN"));
  bool saved = false;
  try {
    if (!RunOnTerminal(caps, command.front(), files, saved)) return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tovacfg: %s\n", e.what());
    return 1;
  }
  int error = ExecMainCommand(command, std::getenv("PATH"));
  std::fprintf(stderr, "tovacfg: cannot start %s: %s (%s)\n", command.front().c_str(),
               std::strerror(error),
               saved ? "the settings were saved in TOVA.CNF" : "the settings were not saved");
  return 1;
}
