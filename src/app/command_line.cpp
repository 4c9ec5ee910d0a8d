#include "app/command_line.h"

#include <langinfo.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

#include "app/save_messages.h"
#include "app/settings_list.h"
#include "editors/setting_rules.h"
#include "platform/term_caps.h"
#include "platform/term_style.h"
#include "screen/cp437.h"
#include "settings/settings.h"
#include "settings/settings_file.h"

namespace tova {
namespace {

constexpr std::string_view kList = "--list";
constexpr std::string_view kGet = "--get";
constexpr std::string_view kSet = "--set";
constexpr std::string_view kCheck = "--check";
constexpr std::string_view kRaw = "--raw";

using Args = std::span<const std::string_view>;

// Code page 437 bytes as the terminal shows them; control bytes too get their glyphs.
std::string Shown(const ScriptRun& run, std::string_view cp437) {
  std::string out;
  for (char ch : cp437) out += GlyphFor(static_cast<uint8_t>(ch), run.utf8);
  return out;
}

std::string Quoted(const ScriptRun& run, std::string_view cp437) {
  return "'" + Shown(run, cp437) + "'";
}

int UsageError(ScriptRun& run, std::string_view problem) {
  run.err += "tovacfg: " + std::string(problem) + " (tovacfg --help tells more)\n";
  return 2;
}

int UnknownName(ScriptRun& run, std::string_view name) {
  run.err +=
      "tovacfg: no setting is named '" + std::string(name) + "' (tovacfg --get lists every name)\n";
  return 2;
}

// The table the utility would work with; reading it changes nothing.
Settings CurrentSettings(const ScriptRun& run) {
  return SettingsFromLines(ReadSettingsLines(run.dir));
}

// Takes --raw out of the arguments; true when it was there.
bool TakeRaw(std::vector<std::string_view>& args) {
  const size_t before = args.size();
  std::erase(args, kRaw);
  return args.size() != before;
}

// The listing as the printer gets it, or as lines of text: the line ends and the closing
// form feed stay, every other byte shows as its glyph.
int List(Args args, ScriptRun& run) {
  std::vector<std::string_view> rest(args.begin(), args.end());
  const bool raw = TakeRaw(rest);
  if (!rest.empty()) return UsageError(run, "--list takes no other argument");
  const std::string bytes = SettingsListBytes(CurrentSettings(run));
  if (raw) {
    run.out += bytes;
    return 0;
  }
  std::string_view page = bytes;
  for (size_t end; (end = page.find("\r\n")) != std::string_view::npos;) {
    const std::string_view line = page.substr(0, end);
    run.out += (line == "\f" ? std::string(line) : Shown(run, line)) + "\n";
    page.remove_prefix(end + 2);
  }
  return 0;
}

std::string ShownValue(const ScriptRun& run, bool raw, std::string_view value) {
  return raw ? std::string(value) : Shown(run, value);
}

int Get(Args args, ScriptRun& run) {
  std::vector<std::string_view> rest(args.begin(), args.end());
  const bool raw = TakeRaw(rest);
  if (rest.size() > 1) return UsageError(run, "--get takes one name at most");
  const Settings settings = CurrentSettings(run);
  if (rest.empty()) {
    for (int k = 1; k <= Settings::kSlots; ++k)
      run.out += std::string(SlotName(k)) + "=" + ShownValue(run, raw, settings[k]) + "\n";
    return 0;
  }
  const int slot = SlotByName(rest[0]);
  if (slot == 0) return UnknownName(run, rest[0]);
  run.out += ShownValue(run, raw, settings[slot]) + "\n";
  return 0;
}

struct Assignment {
  int slot;
  std::string value;  // code page 437, as it is to be stored
};

// One NAME=VALUE, checked as the screen of that setting would check it; the reason it is
// refused goes to run.err.
std::optional<Assignment> Parse(std::string_view arg, ScriptRun& run) {
  const size_t eq = arg.find('=');
  if (eq == std::string_view::npos) {
    UsageError(run, "'" + std::string(arg) + "' is not NAME=VALUE");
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
    run.err += lead +
               (text.notUtf8 ? "byte " + std::string(code) + " is not UTF-8 text"
                             : "'" + text.firstRefused + "' is not in code page 437") +
               "\n";
    return std::nullopt;
  }
  // The utility never keeps blanks at either end of a value: its next load trims them.
  const std::string value = TrimBlanks(text.bytes);
  if (std::optional<std::string> reason = RefusalFor(slot, value)) {
    run.err += lead + Quoted(run, value) + " refused: " + Shown(run, *reason) + "\n";
    return std::nullopt;
  }
  return Assignment{slot, StoredValue(slot, value)};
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
  const SettingsFileLines file = ReadSettingsLines(run.dir);
  if (file.present() && !file.current())
    run.err += "tovacfg: TOVA.CNF is of another version: the other settings take their defaults\n";
  Settings settings = SettingsFromLines(file);
  for (const Assignment& a : assignments) settings[a.slot] = a.value;
  const SaveResult result = SaveSettings(settings, run.dir);
  if (result.ok()) return 0;
  run.err += "tovacfg: " + TrimBlanks(SaveFailureMessage(result)) + "\n";
  return 1;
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
  if (!args.empty()) return UsageError(run, "--check takes no argument");
  const SettingsFileLines file = ReadSettingsLines(run.dir);
  if (!file.present()) {
    run.out += "TOVA.CNF: cannot be read (" + std::string(std::strerror(file.error)) +
               "): the defaults would be used\n";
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

}  // namespace

bool IsScriptOption(std::string_view first) {
  return first == kList || first == kGet || first == kSet || first == kCheck;
}

int RunScriptOption(Args args, ScriptRun& run) {
  if (args.empty() || !IsScriptOption(args[0])) return UsageError(run, "no script option given");
  const Args rest = args.subspan(1);
  if (args[0] == kList) return List(rest, run);
  if (args[0] == kGet) return Get(rest, run);
  if (args[0] == kSet) return Set(rest, run);
  return Check(rest, run);
}

int RunScriptOption(int argc, char** argv) {
  std::setlocale(LC_ALL, "");
  ScriptRun run;
  run.dir = ".";
  run.utf8 = Utf8Charset(nl_langinfo(CODESET), std::getenv("LC_ALL"), std::getenv("LC_CTYPE"),
                         std::getenv("LANG"));
  std::vector<std::string_view> args(argv + 1, argv + argc);
  int status = RunScriptOption(args, run);
  std::fwrite(run.out.data(), 1, run.out.size(), stdout);
  if (std::fflush(stdout) != 0) {
    std::fprintf(stderr, "tovacfg: cannot write the output: %s\n", std::strerror(errno));
    if (status == 0) status = 1;
  }
  std::fwrite(run.err.data(), 1, run.err.size(), stderr);
  return status;
}

}  // namespace tova
