// tovacfg.exe: runs the main menu in the Windows console, then starts TOVA.EXE and passes on
// its exit status.
#include <windows.h>
// after windows.h
#include <shellapi.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/main_menu.h"
#include "platform/command_line_io.h"
#include "platform/fatal_signals.h"
#include "session/error_reason.h"
#include "session/session.h"
#include "windows/console_hold.h"
#include "windows/process_start.h"
#include "windows/wide_text.h"
#include "windows/windows_console.h"
#include "windows/windows_drives.h"
#include "windows/windows_file_system.h"
#include "windows/windows_lister.h"
#include "windows/windows_printer.h"
#include "windows/windows_sound.h"

namespace {

using namespace tova;

const char* Variable(const char* name) {
  return std::getenv(name);
}

// The arguments as the user typed them, in UTF-16 (GetCommandLineW), handed on as UTF-8.
std::vector<std::string> Arguments() {
  int count = 0;
  wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> args;
  for (int i = 0; i < count; ++i) args.push_back(Narrow(words[i]));
  LocalFree(words);
  return args;
}

int RunScriptOptions(std::vector<std::string> args, FileSystem& files) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  return RunCommandLine(static_cast<int>(args.size()), argv.data(), files);
}

void Say(const std::string& text) {
  static_cast<void>(WriteStandardError("tovacfg: " + text + "\n"));
}

// Runs the menu until F10 ends it; false when the console went away first.
bool RunInConsole(FileSystem& files, bool& saved) {
  ConsoleHold hold;
  AddFatalSignalAction(RestoreConsoleNow);
  WindowsConsole windows(hold);
  WindowsSound sound;
  Console console(windows, sound, windows);
  Session session(console, ".", files);
  std::unique_ptr<Printer> printer = MakePrinter(_wgetenv(L"TOVA_PRINTER"));
  WindowsDirectoryLister lister;
  session.printer = printer.get();
  session.lister = &lister;
  session.drives = WindowsDriveMap(Variable);
  try {
    saved = RunMainProgram(session);
    console.Present();
  } catch (const ConsoleGone& gone) {
    hold.Restore();
    Say(std::string(gone.what()) + "; the main program was not started");
    return false;
  }
  hold.Restore();
  return true;
}

}  // namespace

int wmain(int, wchar_t**) {
  // An empty drive gives an error to the program, never the system's dialog box.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  // A file being written when a console event ends the run is removed first, then the console
  // is given back.
  AddFatalSignalAction(RemoveOpenTemporaryFiles);
  std::set_terminate([] {
    RemoveOpenTemporaryFiles();
    RestoreConsoleNow();
    std::abort();
  });
  std::vector<std::string> args = Arguments();
  WindowsFileSystem files;
  if (args.size() > 1) return RunScriptOptions(std::move(args), files);
  bool saved = false;
  try {
    if (!RunInConsole(files, saved)) return 1;
  } catch (const ConsoleGone& e) {
    Say(e.what());
    return 2;
  } catch (const std::exception& e) {
    Say(e.what());
    return 1;
  }
  const std::vector<std::wstring> command = MainCommandOf(_wgetenv(L"TOVA_MAIN"));
  unsigned long status = 0;
  const Status started = StartAndWait(command, status);
  if (started.ok()) return static_cast<int>(status);
  Say("cannot start " + Narrow(command.front()) + ": " + FailureWords(started) + " (" +
      (saved ? "the settings were saved in TOVA.CNF" : "the settings were not saved") + ")");
  return 1;
}
