#pragma once

#include <chrono>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "settings/settings_lock.h"

namespace tova {

// The options for scripts, which read and set the settings without the screens.
inline constexpr std::string_view kScriptUsage =
    "       tovacfg --list [--raw]\n"
    "       tovacfg --get [NAME] [--raw]\n"
    "       tovacfg --set NAME=VALUE...\n"
    "       tovacfg --check\n";

inline constexpr std::string_view kScriptHelp =
    "For scripts (no terminal needed; TOVA.CNF in the current directory):\n"
    "  --list          write the settings list as the printer gets it (57 lines)\n"
    "  --get [NAME]    write the value of setting NAME, or every NAME=VALUE\n"
    "  --raw           with --list and --get: code page 437 bytes, not the locale's text\n"
    "  --set NAME=VALUE...\n"
    "                  set values and save TOVA.CNF; a value its screen would refuse\n"
    "                  is reported and nothing is saved (exit status 2)\n"
    "  --check         tell whether TOVA.CNF would be used as it is: its version line,\n"
    "                  its line count, every value a screen would refuse (exit status 1)\n"
    "  NAME is a setting's name as --get lists it (TaxRate, EnvelopeTab,\n"
    "  \"CategoryName #3\"), letters in any case, the blank and '#' optional.\n";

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
};

// Runs the script option of args (the arguments after the program's name). Exit status:
// 0 done; 1 the save failed, or the check found the file unfit; 2 a usage error or a
// refused value, with nothing changed.
int RunScriptOption(std::span<const std::string_view> args, ScriptRun& run);

// The same for the real process: the working directory, the locale, standard output and error.
int RunScriptOption(int argc, char** argv);

}  // namespace tova
