#pragma once

#include <span>
#include <string_view>

#include "app/script_run.h"

namespace tova {

// Runs a command line that has arguments (those after the program's name): --help,
// --version, or a script option, with any number of -C DIR, parsed the GNU way. Exit status:
// 0 done; 1 the save or a read failed, a DIR could not be entered, TOVA.CNF is of a kind
// that is not used (another version), or the check found the file unfit; 2 a usage error or
// a refused value, with nothing changed.
int RunCommandLine(std::span<const std::string_view> args, ScriptRun& run);

// The same for the real process: the working directory, the locale, standard input, output
// and error. Output that cannot be written is reported on standard error and fails the run.
int RunCommandLine(int argc, char** argv, FileSystem& files);

}  // namespace tova
