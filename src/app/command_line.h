#pragma once

#include <chrono>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "settings/settings_lock.h"

namespace tova {

// Whether the first argument asks for one of the script options.
bool IsScriptOption(std::string_view firstArgument);

// What a script option works on and writes. text: the terminal's character set is UTF-8
// (else values show as ASCII look-alikes).
struct ScriptRun {
  std::filesystem::path dir;
  bool utf8 = true;
  std::string out;
  std::string err;
  std::chrono::milliseconds lockWait = kSettingsLockWait;  // for another writer of TOVA.CNF
  FileSystem* files = nullptr;                             // where TOVA.CNF is read and written
};

// Runs the script option of args (the arguments after the program's name, a script option
// first). Exit status: 0 done; 1 the save failed, or the check found the file unfit; 2 a
// usage error or a refused value, with nothing changed.
int RunScriptOption(std::span<const std::string_view> args, ScriptRun& run);

// Runs a command line that has arguments: --help, --version, or a script option after any
// number of -C DIR. The exit status as above; 1 too for a DIR that cannot be entered.
int RunCommandLine(std::span<const std::string_view> args, ScriptRun& run);

// The same for the real process: the working directory, the locale, standard output and
// error. Output that cannot be written is reported on standard error and fails the run.
int RunCommandLine(int argc, char** argv, FileSystem& files);

}  // namespace tova
