/*
 * Tells whether TOVA.CNF would be used as it stands. Examine sorts what was read into one of four
 * states and, for a file of the current version, collects its problems: the line count first, then
 * the slots in order. CheckSettingsFile has the result worded by AsText or AsJson, appends it to
 * run.out and turns it into the exit status. Both wordings tell the line count's problem from a
 * value's by its slot being 0.
 */
#include "app/settings_check.h"

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "app/json_text.h"
#include "app/script_text.h"
#include "editors/setting_rules.h"
#include "platform/command_line_io.h"
#include "settings/settings.h"
#include "settings/settings_file.h"

namespace tova {
namespace {

// One thing that keeps the file from being used as it is: a value (slot and text, code page
// 437) or, with slot 0, the file's line count.
struct Problem {
  // Real slots start at 1, which leaves 0 free to mark the line count; value is then empty.
  int slot = 0;
  std::string value;
  std::string words;  // code page 437
};

// What the check found, before it is worded.
struct FileCheck {
  // AsJson indexes its table of state names by these values, so the order must match there.
  enum class State { kUnreadable, kAbsent, kOtherVersion, kCurrent };
  State state = State::kCurrent;
  int error = 0;          // why it was not read
  std::string firstLine;  // of a file of another version
  int lines = 0;
  std::vector<Problem> problems;
  bool usable() const { return state == State::kCurrent && problems.empty(); }
};

constexpr int kWanted = Settings::kSlots + 1;

// The line count's problem, when there is one: "47 expected: ...".
std::optional<Problem> LineCountProblem(int count) {
  const std::string expected = std::to_string(kWanted) + " expected: ";
  // The version line comes first, so slot k sits on line k + 1. With 47 lines wanted, a file of 45
  // holds slots 1 to 44, and slots 45 and 46 would take their defaults.
  if (count < kWanted)
    return Problem{0, "",
                   expected + std::string(SlotName(count)) + " to " +
                       std::string(SlotName(Settings::kSlots)) + " would take their defaults"};
  if (count > kWanted)
    return Problem{0, "",
                   expected + "lines " + std::to_string(kWanted + 1) + " to " +
                       std::to_string(count) + " would be ignored"};
  return std::nullopt;
}

// The file the way a load would take it.
FileCheck Examine(const SettingsFileLines& file) {
  FileCheck check;
  if (!file.present()) {
    check.state = file.unreadable ? FileCheck::State::kUnreadable : FileCheck::State::kAbsent;
    check.error = file.failure.error;
    return check;
  }
  if (!file.current()) {
    check.state = FileCheck::State::kOtherVersion;
    check.firstLine = file.lines.empty() ? "" : file.lines[0];
    return check;
  }
  check.lines = static_cast<int>(file.lines.size());
  if (std::optional<Problem> p = LineCountProblem(check.lines)) check.problems.push_back(*p);
  // The second bound stops at the end of a short file; the slots beyond it are covered by the line
  // count's problem alone.
  for (int k = 1; k <= Settings::kSlots && k < check.lines; ++k) {
    const std::string value = TrimBlanks(file.lines[static_cast<size_t>(k)]);
    std::optional<std::string> reason = RefusalFor(k, value);
    const std::string stored = StoredValue(k, value);
    // A value can be accepted and still be stored in another form. The file would then not be used
    // as it is, so this counts as a problem too; a refusal takes precedence.
    if (!reason && stored != value) reason = "its screen stores '" + stored + "'";
    if (reason) check.problems.push_back({k, value, *reason});
  }
  return check;
}

std::string AsText(const FileCheck& check, const ScriptRun& run) {
  using State = FileCheck::State;
  const std::string cannot =
      "TOVA.CNF: cannot be read (" + std::string(ErrorText(check.error)) + ")";
  switch (check.state) {
    case State::kUnreadable:
      return cannot + ": it is kept as it is, and no save can replace it\n";
    case State::kAbsent:
      return cannot + ": the defaults would be used\n";
    case State::kOtherVersion:
      return "TOVA.CNF: its first line " + Quoted(run, check.firstLine) +
             " is not the version line " + Quoted(run, kVersionLine) +
             ": the file would be deleted and the defaults used\n";
    case State::kCurrent:
      break;
  }
  std::string out = "TOVA.CNF: version line " + Quoted(run, kVersionLine) + "\n";
  out += "TOVA.CNF: " + std::to_string(check.lines) + " lines";
  // Examine adds the line count's problem before the others, so a look at the first entry is
  // enough.
  if (!check.problems.empty() && check.problems[0].slot == 0) out += ", " + check.problems[0].words;
  out += "\n";
  for (const Problem& p : check.problems)
    if (p.slot != 0)
      out += std::string(SlotName(p.slot)) + ": " + Quoted(run, p.value) +
             " refused: " + Shown(run, p.words) + "\n";
  // Includes the line count's problem, which the loop above skips because its words are already
  // out.
  const size_t count = check.problems.size();
  if (count == 0) return out + "TOVA.CNF would be used as it is\n";
  return out + "TOVA.CNF: " + std::to_string(count) + (count == 1 ? " problem" : " problems") +
         "\n";
}

// {"usable":..,"state":"current","lines":47,"problems":[{"setting":..,"value":..,"problem":..}]}
// with "error" for a file not read and "firstLine" for one of another version.
std::string AsJson(const FileCheck& check) {
  using State = FileCheck::State;
  constexpr const char* kStates[] = {"unreadable", "absent", "other-version", "current"};
  // The second half of each pair is finished JSON: text goes through JsonString, while true, false
  // and numbers stand bare.
  std::vector<std::pair<std::string, std::string>> members = {
      {"usable", check.usable() ? "true" : "false"},
      {"state", JsonString(kStates[static_cast<int>(check.state)])},
      {"versionLine", JsonString(Shown(true, kVersionLine))},
  };
  if (check.state == State::kUnreadable || check.state == State::kAbsent)
    members.emplace_back("error", JsonString(ErrorText(check.error)));
  if (check.state == State::kOtherVersion)
    members.emplace_back("firstLine", JsonString(Shown(true, check.firstLine)));
  if (check.state == State::kCurrent) members.emplace_back("lines", std::to_string(check.lines));
  std::string problems = "[";
  for (const Problem& p : check.problems) {
    std::vector<std::pair<std::string, std::string>> item;
    if (p.slot != 0) {
      item.emplace_back("setting", JsonString(SlotName(p.slot)));
      item.emplace_back("value", JsonString(Shown(true, p.value)));
    }
    item.emplace_back("problem", JsonString(Shown(true, p.words)));
    // The opening bracket already makes the size 1, so a comma comes only before the second and
    // later items.
    problems += (problems.size() > 1 ? "," : "") + JsonObject(item);
  }
  members.emplace_back("problems", problems + "]");
  return JsonObject(members) + "\n";
}

}  // namespace

// An absent file gives 1 as well, although the defaults would be used in its place.
int CheckSettingsFile(const CommandLine& command, ScriptRun& run) {
  const FileCheck check = Examine(ReadSettingsLines(*run.files, run.dir));
  run.out += command.json ? AsJson(check) : AsText(check, run);
  return check.usable() ? 0 : 1;
}

}  // namespace tova
