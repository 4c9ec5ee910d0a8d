/*
 * Takes a command line to its exit status. The span overload parses it, enters the -C directories
 * in order and runs the one chosen action, and a failure in an earlier step ends the run there.
 * The argc and argv overload wraps this for the real process: it fills a ScriptRun, then writes
 * the gathered output and messages once the action has returned.
 */
#include "app/command_line.h"

#include <clocale>
#include <cstring>
#include <optional>
#include <vector>

#include "app/option_parser.h"
#include "app/script_read.h"
#include "app/script_text.h"
#include "app/script_write.h"
#include "app/settings_check.h"
#include "app/settings_describe.h"
#include "app/usage_text.h"
#include "platform/command_line_io.h"
#include "platform/term_caps.h"
#include "status/error_code.h"

namespace tova {
namespace {

using Action = CommandLine::Action;

// -C DIR: the directory the script option works in, relative to the one before. One that is
// not there is a usage error; one that is there but cannot be entered is a failure.
int EnterDirectory(ScriptRun& run, std::string_view dir) {
  // A relative dir extends run.dir and an absolute one replaces it: from ".", a then b gives
  // ./a/b, but a then /b gives /b.
  const std::filesystem::path path = run.dir / std::filesystem::path(dir);
  const Status entered = DirectoryEntryError(path);
  if (entered.ok()) {
    run.dir = path;
    return 0;
  }
  run.err += "tovacfg: -C " + ShownArgument(run, dir) + ": " + ErrorText(entered.error) + "\n";
  return entered.error == err::kNoEntry || entered.error == err::kNotADirectory ? 2 : 1;
}

int Run(const CommandLine& command, ScriptRun& run) {
  switch (command.action) {
    case Action::kHelp:
      run.out += HelpText();
      return 0;
    case Action::kVersion:
      run.out += VersionText();
      return 0;
    case Action::kList:
      return ListSettings(command, run);
    case Action::kGet:
      return GetValues(command, run);
    case Action::kSet:
      return SetValues(command, run);
    case Action::kReset:
      return ResetValues(command, run);
    case Action::kCheck:
      return CheckSettingsFile(command, run);
    case Action::kNames:
      return NameSettings(run);
    case Action::kDescribe:
      return DescribeSettings(command, run);
    case Action::kNone:
      break;
  }
  return UsageError(run, "no option given");
}

}  // namespace

int RunCommandLine(std::span<const std::string_view> args, ScriptRun& run) {
  const std::optional<CommandLine> command = ParseCommandLine(args, run);
  if (!command) return 2;
  // The first directory that fails ends the run before the action starts.
  for (const std::string& dir : command->chdirs)
    if (const int status = EnterDirectory(run, dir)) return status;
  return Run(*command, run);
}

int RunCommandLine(int argc, char** argv, FileSystem& files) {
  // A program starts in the "C" locale, so the user's is set before LocaleTakesUtf8 is asked.
  std::setlocale(LC_ALL, "");
  ScriptRun run;
  run.dir = ".";
  run.files = &files;
  run.utf8 = LocaleTakesUtf8();
  run.readInput = ReadStandardInput;
  // argv[0] is skipped, so argc must be at least 1.
  std::vector<std::string_view> args(argv + 1, argv + argc);
  int status = RunCommandLine(args, run);
  // Output goes first, so that a failure to write it can still join run.err.
  if (const Status written = WriteStandardOutput(run.out); !written.ok()) {
    run.err +=
        "tovacfg: cannot write to standard output: " + std::string(ErrorText(written.error)) + "\n";
    // An earlier failure keeps its status: a 2 stays 2.
    if (status == 0) status = 1;
  }
  WriteStandardError(run.err);
  return status;
}

}  // namespace tova
