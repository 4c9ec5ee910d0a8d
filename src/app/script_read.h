#pragma once

#include "app/option_parser.h"
#include "app/script_run.h"

namespace tova {

// The options that only read TOVA.CNF: --list and --get (as text, --raw code page 437 bytes,
// or --json), and --names, which reads nothing. A file that is there but cannot be read, or is
// of another version, is reported rather than shown as the defaults. The exit status as
// RunCommandLine's.
int ListSettings(const CommandLine& command, ScriptRun& run);
int GetValues(const CommandLine& command, ScriptRun& run);
int NameSettings(ScriptRun& run);

}  // namespace tova
