#pragma once

#include "app/option_parser.h"
#include "app/script_run.h"

namespace tova {

// --describe [NAME] [--json]: every setting, or the one named, as the screens and --set take
// it: its line in TOVA.CNF, its screen, the width of its field and the characters it takes,
// its range or its only values, its default and its rule in words. Taken from the rules the
// screens and --set apply, so it cannot tell other than they do.
int DescribeSettings(const CommandLine& command, ScriptRun& run);

}  // namespace tova
