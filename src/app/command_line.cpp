#include "app/command_line.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "app/json_text.h"
#include "app/save_messages.h"
#include "app/settings_list.h"
#include "app/usage_text.h"
#include "editors/setting_rules.h"
#include "platform/command_line_io.h"
#include "platform/term_caps.h"
#include "platform/term_style.h"
#include "screen/cp437.h"
#include "settings/settings.h"
#include "settings/settings_file.h"
#include "settings/settings_update.h"
#include "status/error_code.h"

namespace tova {
namespace {

constexpr std::string_view kList = "--list";
constexpr std::string_view kGet = "--get";
constexpr std::string_view kSet = "--set";
constexpr std::string_view kCheck = "--check";
constexpr std::string_view kNames = "--names";
constexpr std::string_view kDirectory = "-C";
constexpr std::string_view kRaw = "--raw";
constexpr std::string_view kJson = "--json";

using Args = std::span<const std::string_view>;

// Code page 437 bytes as the terminal shows them; control bytes too get their glyphs.
std::string Shown(bool utf8, std::string_view cp437) {
  std::string out;
  for (char ch : cp437) out += GlyphFor(static_cast<uint8_t>(ch), utf8);
  return out;
}

std::string Shown(const ScriptRun& run, std::string_view cp437) {
  return Shown(run.utf8, cp437);
}

// An argument echoed back in a message, read as the values are: a control character shows as
// its glyph, and a character code page 437 lacks as '?', so no argument can send the terminal
// a line end or an escape sequence.
std::string ShownArgument(const ScriptRun& run, std::string_view utf8) {
  return "'" + Shown(run, Utf8ToCp437(utf8)) + "'";
}

std::string Quoted(const ScriptRun& run, std::string_view cp437) {
  return "'" + Shown(run, cp437) + "'";
}

// A character code page 437 lacks, named in a message: itself, unless it is a control
// character (an overlong form or a C1 code) or the terminal is not UTF-8, then its code.
std::string ShownCharacter(const ScriptRun& run, std::string_view utf8) {
  // The decoder has checked the sequence already; this only gathers its bits.
  const auto lead = static_cast<uint8_t>(utf8.empty() ? 0 : utf8[0]);
  const size_t size = utf8.size();
  char32_t ch = size == 4   ? (lead & 0x07)
                : size == 3 ? (lead & 0x0F)
                : size == 2 ? (lead & 0x1F)
                            : lead;
  for (char byte : utf8.substr(size == 0 ? 0 : 1))
    ch = (ch << 6) | (static_cast<uint8_t>(byte) & 0x3F);
  const bool printable = ch >= 0xA0 && ch <= 0x10FFFF && (ch < 0xD800 || ch > 0xDFFF);
  if (run.utf8 && printable) return "'" + EncodeUtf8(ch) + "'";
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(ch));
  return code;
}

int UsageError(ScriptRun& run, std::string_view problem) {
  run.err += "tovacfg: " + std::string(problem) + " (tovacfg --help tells more)\n";
  return 2;
}

int Unexpected(ScriptRun& run, std::string_view arg, std::string_view after) {
  return UsageError(
      run, "unexpected argument " + ShownArgument(run, arg) + " after " + std::string(after));
}

int UnknownName(ScriptRun& run, std::string_view name) {
  run.err += "tovacfg: no setting is named " + ShownArgument(run, name) +
             " (tovacfg --names lists every name)\n";
  return 2;
}

// "cannot be read (<why>)", the words every option that reads TOVA.CNF uses for a failed read.
std::string CannotBeRead(const SettingsFileLines& file) {
  return "cannot be read (" + std::string(std::strerror(file.failure.error)) + ")";
}

// The table the utility would work with; reading it changes nothing. A file that is there but
// cannot be read is reported instead: what it holds is not the defaults.
std::optional<Settings> CurrentSettings(ScriptRun& run) {
  const SettingsFileLines file = ReadSettingsLines(*run.files, run.dir);
  if (!file.unreadable) return SettingsFromLines(file);
  run.err += "tovacfg: TOVA.CNF " + CannotBeRead(file) + "\n";
  return std::nullopt;
}

enum class Form { kAsText, kAsBytes, kAsJson };

// Takes --raw and --json out of the arguments; none when both were there (said in run.err).
std::optional<Form> TakeForm(std::vector<std::string_view>& args, ScriptRun& run) {
  const bool raw = std::erase(args, kRaw) > 0;
  const bool json = std::erase(args, kJson) > 0;
  if (raw && json) {
    UsageError(run, "--raw and --json exclude each other");
    return std::nullopt;
  }
  return raw ? Form::kAsBytes : json ? Form::kAsJson : Form::kAsText;
}

// The listing's lines, code page 437, without their CR LF; the closing form feed is one.
std::vector<std::string_view> ListingLines(std::string_view page) {
  std::vector<std::string_view> lines;
  for (size_t end; (end = page.find("\r\n")) != std::string_view::npos;) {
    lines.push_back(page.substr(0, end));
    page.remove_prefix(end + 2);
  }
  return lines;
}

// The listing as the printer gets it, or as lines of text: the line ends and the closing
// form feed stay, every other byte shows as its glyph. JSON is UTF-8 whatever the locale.
int List(Args args, ScriptRun& run) {
  std::vector<std::string_view> rest(args.begin(), args.end());
  const std::optional<Form> form = TakeForm(rest, run);
  if (!form) return 2;
  if (!rest.empty()) return Unexpected(run, rest[0], kList);
  const std::optional<Settings> settings = CurrentSettings(run);
  if (!settings) return 1;
  const std::string bytes = SettingsListBytes(*settings);
  if (*form == Form::kAsBytes) {
    run.out += bytes;
    return 0;
  }
  const bool utf8 = *form == Form::kAsJson || run.utf8;
  std::vector<std::string> lines;
  for (std::string_view line : ListingLines(bytes))
    lines.push_back(line == "\f" ? std::string(line) : Shown(utf8, line));
  if (*form == Form::kAsJson) {
    run.out += JsonObject({{"lines", JsonArray(lines)}}) + "\n";
    return 0;
  }
  for (const std::string& line : lines) run.out += line + "\n";
  return 0;
}

std::string ShownValue(const ScriptRun& run, Form form, std::string_view value) {
  if (form == Form::kAsBytes) return std::string(value);
  return form == Form::kAsJson ? JsonString(Shown(true, value)) : Shown(run, value);
}

int Get(Args args, ScriptRun& run) {
  std::vector<std::string_view> rest(args.begin(), args.end());
  const std::optional<Form> form = TakeForm(rest, run);
  if (!form) return 2;
  if (rest.size() > 1) return Unexpected(run, rest[1], "--get " + std::string(rest[0]));
  if (!rest.empty() && rest[0].starts_with("-"))
    return UsageError(run, "unknown option " + ShownArgument(run, rest[0]) + " after --get");
  const std::optional<Settings> settings = CurrentSettings(run);
  if (!settings) return 1;
  std::vector<int> slots;
  if (rest.empty())
    for (int k = 1; k <= Settings::kSlots; ++k) slots.push_back(k);
  else if (const int slot = SlotByName(rest[0]); slot != 0)
    slots.push_back(slot);
  else
    return UnknownName(run, rest[0]);
  std::vector<std::pair<std::string, std::string>> members;
  for (int k : slots) members.emplace_back(SlotName(k), ShownValue(run, *form, (*settings)[k]));
  if (*form == Form::kAsJson) {
    run.out += JsonObject(members) + "\n";
  } else if (!rest.empty()) {
    run.out += members[0].second + "\n";
  } else {
    for (const auto& [name, value] : members) run.out += name + "=" + value + "\n";
  }
  return 0;
}

int Names(Args args, ScriptRun& run) {
  if (!args.empty()) return Unexpected(run, args[0], kNames);
  for (int k = 1; k <= Settings::kSlots; ++k) run.out += std::string(SlotName(k)) + "\n";
  return 0;
}

struct Assignment : SlotValue {  // value: code page 437, as it is to be stored
  std::string typed;             // as given, less the blanks at either end
};

// One NAME=VALUE, checked as the screen of that setting would check it; the reason it is
// refused goes to run.err.
std::optional<Assignment> Parse(std::string_view arg, ScriptRun& run) {
  const size_t eq = arg.find('=');
  if (eq == std::string_view::npos) {
    UsageError(run, ShownArgument(run, arg) + " is not NAME=VALUE");
    return std::nullopt;
  }
  const std::string_view name = arg.substr(0, eq);
  const int slot = SlotByName(name);
  if (slot == 0) {
    UnknownName(run, name);
    return std::nullopt;
  }
  const std::string lead = "tovacfg: " + std::string(SlotName(slot)) + ": ";
  const Cp437Text text = ConvertUtf8ToCp437(arg.substr(eq + 1));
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
  if (std::optional<std::string> reason = RefusalFor(slot, value)) {
    run.err += lead + Quoted(run, value) + " refused: " + Shown(run, *reason) + "\n";
    return std::nullopt;
  }
  return Assignment{{slot, StoredValue(slot, value)}, value};
}

// Why a file that would not be used as it is was left alone.
std::string UnusableFile(const SettingsFileLines& file) {
  const std::string why = !file.current()
                              ? "is of another version"
                              : "has " + std::to_string(file.lines.size()) + " lines, " +
                                    std::to_string(Settings::kSlots + 1) + " expected";
  return "tovacfg: TOVA.CNF " + why + ": nothing was changed (tovacfg --check tells more)\n";
}

int Set(Args args, ScriptRun& run) {
  if (args.empty()) return UsageError(run, "--set needs NAME=VALUE");
  std::vector<Assignment> assignments;
  bool refused = false;
  for (std::string_view arg : args) {
    if (std::optional<Assignment> a = Parse(arg, run))
      assignments.push_back(*a);
    else
      refused = true;
  }
  if (refused) return 2;
  const std::vector<SlotValue> values(assignments.begin(), assignments.end());
  const SetOutcome outcome = SetSettings(*run.files, run.dir, values, run.lockWait);
  if (outcome.kind == SetOutcome::Kind::kUnusable) {
    run.err += UnusableFile(outcome.file);
    return 1;
  }
  if (outcome.kind == SetOutcome::Kind::kFailed) {
    run.err += "tovacfg: " + TrimBlanks(SaveFailureMessage(outcome.failure)) + "\n";
    return 1;
  }
  for (const Assignment& a : assignments)
    if (a.value != a.typed)
      run.err += "tovacfg: " + std::string(SlotName(a.slot)) + ": " + Quoted(run, a.typed) +
                 " is stored as " + Quoted(run, a.value) + "\n";
  return 0;
}

// Reports on the file the way a load would take it; the count of problems found.
int CheckLines(const SettingsFileLines& file, ScriptRun& run) {
  const int wanted = Settings::kSlots + 1;
  const int count = static_cast<int>(file.lines.size());
  int problems = 0;
  run.out += "TOVA.CNF: " + std::to_string(count) + " lines";
  if (count < wanted) {
    run.out += ", " + std::to_string(wanted) + " expected: " + std::string(SlotName(count)) +
               " to " + std::string(SlotName(Settings::kSlots)) + " would take their defaults";
    ++problems;
  } else if (count > wanted) {
    run.out += ", " + std::to_string(wanted) + " expected: lines " + std::to_string(wanted + 1) +
               " to " + std::to_string(count) + " would be ignored";
    ++problems;
  }
  run.out += "\n";
  for (int k = 1; k <= Settings::kSlots && k < count; ++k) {
    const std::string value = TrimBlanks(file.lines[static_cast<size_t>(k)]);
    std::optional<std::string> reason = RefusalFor(k, value);
    const std::string stored = StoredValue(k, value);
    if (!reason && stored != value) reason = "its screen stores " + Quoted(run, stored);
    if (!reason) continue;
    run.out += std::string(SlotName(k)) + ": " + Quoted(run, value) +
               " refused: " + Shown(run, *reason) + "\n";
    ++problems;
  }
  return problems;
}

int Check(Args args, ScriptRun& run) {
  if (!args.empty()) return Unexpected(run, args[0], kCheck);
  const SettingsFileLines file = ReadSettingsLines(*run.files, run.dir);
  if (file.unreadable) {
    run.out +=
        "TOVA.CNF: " + CannotBeRead(file) + ": it is kept as it is, and no save can replace it\n";
    return 1;
  }
  if (!file.present()) {
    run.out += "TOVA.CNF: " + CannotBeRead(file) + ": the defaults would be used\n";
    return 1;
  }
  if (!file.current()) {
    const std::string first = file.lines.empty() ? "" : file.lines[0];
    run.out += "TOVA.CNF: its first line " + Quoted(run, first) + " is not the version line " +
               Quoted(run, kVersionLine) + ": the file would be deleted and the defaults used\n";
    return 1;
  }
  run.out += "TOVA.CNF: version line " + Quoted(run, kVersionLine) + "\n";
  const int problems = CheckLines(file, run);
  if (problems == 0) {
    run.out += "TOVA.CNF would be used as it is\n";
    return 0;
  }
  run.out +=
      "TOVA.CNF: " + std::to_string(problems) + (problems == 1 ? " problem" : " problems") + "\n";
  return 1;
}

// -C DIR: the directory the script option works in, relative to the one before. One that is
// not there is a usage error; one that is there but cannot be entered is a failure.
int EnterDirectory(ScriptRun& run, std::string_view dir) {
  const std::filesystem::path path = run.dir / std::filesystem::path(dir);
  const Status entered = DirectoryEntryError(path);
  if (entered.ok()) {
    run.dir = path;
    return 0;
  }
  run.err += "tovacfg: -C " + ShownArgument(run, dir) + ": " + std::strerror(entered.error) + "\n";
  return entered.error == err::kNoEntry || entered.error == err::kNotADirectory ? 2 : 1;
}

}  // namespace

bool IsScriptOption(std::string_view first) {
  return first == kList || first == kGet || first == kSet || first == kCheck || first == kNames;
}

int RunScriptOption(Args args, ScriptRun& run) {
  if (args.empty() || !IsScriptOption(args[0])) return UsageError(run, "no script option given");
  const Args rest = args.subspan(1);
  if (args[0] == kList) return List(rest, run);
  if (args[0] == kGet) return Get(rest, run);
  if (args[0] == kSet) return Set(rest, run);
  if (args[0] == kNames) return Names(rest, run);
  return Check(rest, run);
}

int RunCommandLine(Args args, ScriptRun& run) {
  while (!args.empty() && args[0] == kDirectory) {
    if (args.size() < 2 || args[1].empty()) return UsageError(run, "-C needs a directory");
    if (const int status = EnterDirectory(run, args[1])) return status;
    args = args.subspan(2);
    if (args.empty()) return UsageError(run, "-C DIR needs a script option after it");
  }
  if (args.empty()) return UsageError(run, "no option given");
  const std::string_view option = args[0];
  if (IsScriptOption(option)) return RunScriptOption(args, run);
  const bool help = option == "-h" || option == "--help";
  if (!help && option != "-V" && option != "--version") {
    run.err += "tovacfg: unknown option " + ShownArgument(run, option) + "\n";
    run.err += UsageText();
    return 2;
  }
  if (args.size() > 1) return Unexpected(run, args[1], option);
  run.out += help ? HelpText() : VersionText();
  return 0;
}

int RunCommandLine(int argc, char** argv, FileSystem& files) {
  std::setlocale(LC_ALL, "");
  ScriptRun run;
  run.dir = ".";
  run.files = &files;
  run.utf8 = LocaleTakesUtf8();
  std::vector<std::string_view> args(argv + 1, argv + argc);
  int status = RunCommandLine(args, run);
  if (const Status written = WriteStandardOutput(run.out); !written.ok()) {
    run.err +=
        "tovacfg: cannot write to standard output: " + std::string(std::strerror(written.error)) +
        "\n";
    if (status == 0) status = 1;
  }
  WriteStandardError(run.err);
  return status;
}

}  // namespace tova
