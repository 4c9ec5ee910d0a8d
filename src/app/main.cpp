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
#include "files/temp_file.h"
#include "platform/directory_lister.h"
#include "platform/drive_env.h"
#include "platform/main_command.h"
#include "platform/mouse_mode.h"
#include "platform/printer.h"
#include "platform/term_caps.h"
#include "platform/terminal_console.h"
#include "platform/terminal_sound.h"
#include "platform/tty.h"
#include "session/session.h"
#include "settings/settings.h"

namespace {

using namespace tova;

constexpr std::string_view kUsage = "Usage: tovacfg [--help | --version]\n";

constexpr std::string_view kHelp =
    "tovacfg - the configuration utility of the TOVA invoicing application.\n"
    "\n"
    "It edits the settings the application reads from TOVA.CNF in the current\n"
    "directory, prints a list of them, backs up, restores and erases the data files\n"
    "CUSTOMER.RAN and INVOICE.RAN, and on F10 saves the settings and starts\n"
    "./TOVA.EXE in its place. It runs full screen in a terminal of 80 x 25 or more.\n"
    "\n"
    "Environment:\n"
    "  TOVA_DRIVE_<letter>  the directory that stands for that drive letter,\n"
    "                       for example TOVA_DRIVE_A=/media/usb0\n"
    "  TOVA_PRINTER         the device or file that receives the settings list,\n"
    "                       for example /dev/usb/lp0; without it the list goes to\n"
    "                       the system's print spooler (lp)\n"
    "  TOVA_MAIN            the command started instead of ./TOVA.EXE, split into\n"
    "                       words at blanks (no shell, no quoting) and searched\n"
    "                       for on PATH when it has no slash\n"
    "  TOVA_MOUSE=0         no mouse reporting: the mouse selects text as usual\n"
    "\n"
    "The manual page tovacfg(1) describes the screens, the keys and the files.\n";

void Print(std::FILE* to, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), to);
}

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
bool RunOnTerminal(TermCaps caps, const std::string& mainProgram, bool& saved) {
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
  Session session(console, ".");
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
  // Scripts read and set the settings without a terminal.
  if (argc > 1 && IsScriptOption(argv[1])) return RunScriptOption(argc, argv);
  if (argc > 1) {
    std::string_view arg = argv[1];
    if (argc == 2 && arg == "--help") {
      Print(stdout, kHelp);
      Print(stdout, "\n");
      Print(stdout, kScriptHelp);
      Print(stdout, "\n");
      Print(stdout, kUsage);
      Print(stdout, kScriptUsage);
      return 0;
    }
    if (argc == 2 && arg == "--version") {
      std::printf("tovacfg 6.4 (settings file TOVA.CNF, version line \"%.*s\")\n",
                  static_cast<int>(kVersionLine.size()), kVersionLine.data());
      return 0;
    }
    std::fprintf(stderr, "tovacfg: unknown argument '%s'\n", argv[1]);
    Print(stderr, kUsage);
    Print(stderr, kScriptUsage);
    return 2;
  }
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    std::fprintf(stderr, "tovacfg: standard input and output must be a terminal\n");
    return 2;
  }
  std::setlocale(LC_ALL, "");
  // Refused before the terminal is touched: no mode changed, no byte sent.
  const TermCaps caps = QueryTermCaps(STDOUT_FILENO);
  if (!caps.ansiCursor) {
    Print(stderr, NoAnsiCursorMessage(std::getenv("TERM")));
    return 2;
  }
  const std::vector<std::string> command = MainCommand(std::getenv("TOVA_MAIN"));
  bool saved = false;
  try {
    if (!RunOnTerminal(caps, command.front(), saved)) return 1;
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
