/*
 * Carries out --set and --reset in two phases: first every operand is turned into a checked slot
 * and value, then all of them go to SetSettings in one call. One refused operand stops the run
 * before that call, so a partly valid command line writes nothing. Both options meet in Apply,
 * which also serves dry runs and words the outcome. Status 2 means the request itself was wrong, 1
 * that the file or standard input failed.
 */
#include "app/script_write.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "app/assignment_input.h"
#include "app/script_text.h"
#include "editors/setting_rules.h"
#include "platform/command_line_io.h"
#include "screen/cp437.h"
#include "settings/settings.h"
#include "settings/settings_update.h"
#include "status/error_code.h"

namespace tova {
namespace {

// Keeps both forms of a value, so that Apply can tell the user when what is stored differs from
// what was typed.
struct Assignment : SlotValue {  // value: code page 437, as it is to be stored
  std::string typed;             // as given, less the blanks at either end
};

// One NAME=VALUE, checked as the screen of that setting would check it; the reason it is
// refused goes to run.err.
std::optional<Assignment> Parse(const GivenAssignment& given, ScriptRun& run) {
  const std::string where = "tovacfg: " + given.where;
  if (!given.hasValue) {
    // A non-empty where is put in front of the message to say which assignment is meant; without
    // one, the usual usage error with its hint to --help is enough.
    if (given.where.empty())
      UsageError(run, ShownArgument(run, given.whole) + " is not NAME=VALUE");
    else
      run.err += where + ShownArgument(run, given.whole) + " is not NAME=VALUE\n";
    return std::nullopt;
  }
  // Slots count from 1, which leaves 0 free to mean that no setting has this name.
  const int slot = SlotByName(given.name);
  if (slot == 0) {
    if (given.where.empty())
      UnknownName(run, given.name);
    else
      run.err += where + "no setting is named " + ShownArgument(run, given.name) + "\n";
    return std::nullopt;
  }
  // From here on messages use the slot's own name from SlotName, not the spelling that was given.
  const std::string lead = where + std::string(SlotName(slot)) + ": ";
  const Cp437Text text = ConvertUtf8ToCp437(given.value);
  // Two different faults end here: bytes that are not UTF-8 at all, shown in hex (a stray 0xFF
  // gives "byte FF"), and valid characters that code page 437 lacks, shown by ShownCharacter.
  if (!text.firstRefused.empty()) {
    char code[8];
    std::snprintf(code, sizeof code, "%02X", static_cast<uint8_t>(text.firstRefused[0]));
    run.err +=
        lead +
        (text.notUtf8 ? "byte " + std::string(code) + " is not UTF-8 text"
                      : ShownCharacter(run, text.firstRefused) + " is not in code page 437") +
        "\n";
    return std::nullopt;
  }
  // The utility never keeps blanks at either end of a value: its next load trims them.
  const std::string value = TrimBlanks(text.bytes);
  // The rule sees the trimmed value as typed; StoredValue converts it only after it has passed.
  if (std::optional<std::string> reason = RefusalFor(slot, value)) {
    run.err += lead + Quoted(run, value) + " refused: " + Shown(run, *reason) + "\n";
    return std::nullopt;
  }
  return Assignment{{slot, StoredValue(slot, value)}, value};
}

// The failure of a save (or of the read and lock a dry run takes) in strerror's words, naming
// the file, as other tools word theirs.
void ReportFailure(ScriptRun& run, const Status& failure, bool dryRun) {
  // The lock's code is tested before the general case because it has its own wording here. An
  // error of 0 means there is no code to translate, so the status's reason is used.
  const std::string cause = failure.error == kSettingsInUse
                                ? "another writer kept it locked for the whole wait"
                            : failure.error != 0 ? ErrorText(failure.error)
                                                 : failure.reason;
  run.err += std::string("tovacfg: cannot ") + (dryRun ? "read " : "save ") +
             SettingsFileShown(run) + ": " + cause + "\n";
}

// What a dry run found: each setting that would change, then what would become of the file.
void ReportDryRun(const SetOutcome& outcome, ScriptRun& run) {
  for (int k = 1; k <= Settings::kSlots; ++k)
    if (outcome.before[k] != outcome.after[k])
      run.out += std::string(SlotName(k)) + ": " + Quoted(run, outcome.before[k]) + " -> " +
                 Quoted(run, outcome.after[k]) + "\n";
  // The unchanged case must come first, since the other two both announce a save and differ only
  // in whether the file exists yet.
  run.out += outcome.kind == SetOutcome::Kind::kUnchanged ? "TOVA.CNF would stay as it is\n"
             : outcome.file.present() ? "TOVA.CNF would be saved; nothing was written\n"
                                      : "TOVA.CNF would be made, every other setting its "
                                        "default; nothing was written\n";
}

int Apply(const std::vector<Assignment>& assignments, bool dryRun, ScriptRun& run) {
  // Copying into SlotValue drops the typed text, which SetSettings has no use for.
  const std::vector<SlotValue> values(assignments.begin(), assignments.end());
  const SetOutcome outcome = SetSettings(*run.files, run.dir, values, run.lockWait,
                                         dryRun ? SetMode::kDryRun : SetMode::kWrite);
  if (outcome.kind == SetOutcome::Kind::kUnusable) {
    run.err += UnusableFile(outcome.file, "nothing was changed");
    return 1;
  }
  if (outcome.kind == SetOutcome::Kind::kFailed) {
    ReportFailure(run, outcome.failure, dryRun);
    return 1;
  }
  // Reached only when the update or dry run succeeded. The notes go to run.err, which keeps
  // run.out for the dry run's report. A reset never triggers one, as its typed text equals its
  // value.
  for (const Assignment& a : assignments)
    if (a.value != a.typed)
      run.err += "tovacfg: " + std::string(SlotName(a.slot)) + ": " + Quoted(run, a.typed) +
                 " is stored as " + Quoted(run, a.value) + "\n";
  if (dryRun) ReportDryRun(outcome, run);
  return 0;
}

// Standard input's assignments for `--set -`; nothing, with the status, when it could not be
// read or holds none.
std::optional<std::vector<GivenAssignment>> InputAssignments(ScriptRun& run, int& status) {
  std::string text;
  const Status read = run.readInput ? run.readInput(text, kAssignmentInputLimit) : Status{};
  // Tested ahead of the general failure because too much input is a usage error, status 2, while a
  // failed read gives 1. Shifting by 20 turns bytes into whole MiB: 1048576 becomes 1.
  if (read.error == err::kFileTooLarge) {
    status = UsageError(run, "standard input is longer than " +
                                 std::to_string(kAssignmentInputLimit >> 20) + " MiB");
    return std::nullopt;
  }
  if (!read.ok()) {
    run.err += "tovacfg: cannot read standard input: " + std::string(ErrorText(read.error)) + "\n";
    status = 1;
    return std::nullopt;
  }
  AssignmentInput input = ReadAssignments(text);
  // An error anywhere in the input discards the assignments read with it. Empty input is refused
  // too, rather than passing as a successful run that sets nothing.
  if (!input.error.empty() || input.assignments.empty()) {
    status =
        UsageError(run, input.error.empty() ? "standard input holds no NAME=VALUE" : input.error);
    return std::nullopt;
  }
  // The move is explicit because a member of a local variable is not moved from automatically on
  // return.
  return std::move(input.assignments);
}

}  // namespace

int SetValues(const CommandLine& command, ScriptRun& run) {
  std::vector<GivenAssignment> given;
  bool inputRead = false;
  for (const std::string& arg : command.operands) {
    if (arg != "-") {
      given.push_back(AssignmentArgument(arg));
      continue;
    }
    // The first "-" has already consumed standard input to its end, so a second would find
    // nothing.
    if (inputRead) return UsageError(run, "--set reads standard input ('-') once");
    inputRead = true;
    int status = 0;
    std::optional<std::vector<GivenAssignment>> input = InputAssignments(run, status);
    if (!input) return status;
    // The input's assignments take the place of the "-" among the operands, so the order given on
    // the command line is kept.
    given.insert(given.end(), input->begin(), input->end());
  }
  std::vector<Assignment> assignments;
  bool refused = false;
  // The loop goes on after a refusal, so one run reports every faulty assignment.
  for (const GivenAssignment& g : given) {
    if (std::optional<Assignment> a = Parse(g, run))
      assignments.push_back(*a);
    else
      refused = true;
  }
  if (refused) return 2;
  return Apply(assignments, command.dryRun, run);
}

// Writes the default text into the named slots through the same path as --set, leaving the file in
// place. ParseCommandLine has already refused --reset without a name, so there is at least one
// operand.
int ResetValues(const CommandLine& command, ScriptRun& run) {
  std::vector<Assignment> assignments;
  bool unknown = false;
  for (const std::string& name : command.operands) {
    if (const int slot = SlotByName(name); slot != 0) {
      const std::string value(DefaultText(slot));
      assignments.push_back({{slot, value}, value});
    } else {
      unknown = true;
      UnknownName(run, name);
    }
  }
  // One unknown name cancels the whole reset, but only after each unknown name has been reported.
  if (unknown) return 2;
  return Apply(assignments, command.dryRun, run);
}

}  // namespace tova
