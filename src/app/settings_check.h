#pragma once

#include "app/option_parser.h"
#include "app/script_run.h"

namespace tova {

// --check [--json]: whether TOVA.CNF would be used as it is (its version line, its line count,
// every value a screen would refuse), as lines of text or one JSON object. Exit status 0 when
// it would, else 1; nothing is changed.
int CheckSettingsFile(const CommandLine& command, ScriptRun& run);

}  // namespace tova
