#pragma once

#include "app/option_parser.h"
#include "app/script_run.h"

namespace tova {

// --set NAME=VALUE... (`-` for standard input's) and --reset NAME...: each value checked as
// its screen checks it, then all of them set at once over TOVA.CNF as it stands, under the
// writers' lock; or, with --dry-run, what that would change written out and nothing saved.
// Any value refused leaves the file untouched. The exit status as RunCommandLine's.
int SetValues(const CommandLine& command, ScriptRun& run);
int ResetValues(const CommandLine& command, ScriptRun& run);

// The most `--set -` reads of standard input.
inline constexpr size_t kAssignmentInputLimit = 1 << 20;

}  // namespace tova
