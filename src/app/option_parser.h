#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/script_run.h"

namespace tova {

// What the command line asks for: one action, the directories to work in, how to write the
// output, and the action's operands.
struct CommandLine {
  enum class Action {
    kNone,
    kHelp,
    kVersion,
    kList,
    kGet,
    kSet,
    kReset,
    kCheck,
    kNames,
    kDescribe
  };
  Action action = Action::kNone;
  std::string actionName;           // as --help spells it: "--get"
  std::vector<std::string> chdirs;  // each -C DIR, in order
  bool raw = false;
  bool json = false;
  bool dryRun = false;
  std::vector<std::string> operands;  // --get=NAME's NAME first
};

// Parses the arguments after the program's name the GNU way (getopt_long): options in any
// order among the operands, `--` ending them, `--get=NAME`, `-Cdir`, `--directory=DIR` and
// any unambiguous abbreviation of a long option. A usage error is worded on run.err and gives
// nothing; so does a combination that makes no sense (two actions, --raw with --set) or a
// count of operands the action does not take.
std::optional<CommandLine> ParseCommandLine(std::span<const std::string_view> args, ScriptRun& run);

// The long options the parser knows, "--list" ... in --help's order.
std::vector<std::string> LongOptionNames();

}  // namespace tova
