#include "app/script_read.h"

#include <optional>
#include <vector>

#include "app/json_text.h"
#include "app/script_text.h"
#include "app/settings_list.h"
#include "settings/settings.h"
#include "settings/settings_file.h"

namespace tova {
namespace {

// The values the file holds; reading it changes nothing. A file that is there but cannot be
// read, or of another version (which a load would delete), is reported instead: what it holds
// is not the defaults. An absent file is the defaults, and lines missing take theirs, as a
// load has them.
std::optional<Settings> HeldSettings(ScriptRun& run) {
  const SettingsFileLines file = ReadSettingsLines(*run.files, run.dir);
  if (file.unreadable) {
    run.err += "tovacfg: TOVA.CNF " + CannotBeRead(file) + "\n";
    return std::nullopt;
  }
  if (file.present() && !file.current()) {
    run.err += UnusableFile(file, "its values are not read");
    return std::nullopt;
  }
  return SettingsFromLines(file);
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

std::string ShownValue(const CommandLine& command, const ScriptRun& run, std::string_view value) {
  if (command.raw) return std::string(value);
  return command.json ? JsonString(Shown(true, value)) : Shown(run, value);
}

}  // namespace

// The listing as the printer gets it, or as lines of text: the line ends and the closing
// form feed stay, every other byte shows as its glyph. JSON is UTF-8 whatever the locale.
int ListSettings(const CommandLine& command, ScriptRun& run) {
  const std::optional<Settings> settings = HeldSettings(run);
  if (!settings) return 1;
  const std::string bytes = SettingsListBytes(*settings);
  if (command.raw) {
    run.out += bytes;
    return 0;
  }
  const bool utf8 = command.json || run.utf8;
  std::vector<std::string> lines;
  for (std::string_view line : ListingLines(bytes))
    lines.push_back(line == "\f" ? std::string(line) : Shown(utf8, line));
  if (command.json) {
    run.out += JsonObject({{"lines", JsonArray(lines)}}) + "\n";
    return 0;
  }
  for (const std::string& line : lines) run.out += line + "\n";
  return 0;
}

// Every NAME=VALUE, or the values of the names given one a line in their order; with --json
// one object, a name asked twice in it once.
int GetValues(const CommandLine& command, ScriptRun& run) {
  std::vector<int> slots;
  for (const std::string& name : command.operands) {
    const int slot = SlotByName(name);
    if (slot == 0) return UnknownName(run, name);
    slots.push_back(slot);
  }
  const std::optional<Settings> settings = HeldSettings(run);
  if (!settings) return 1;
  const bool all = slots.empty();
  if (all)
    for (int k = 1; k <= Settings::kSlots; ++k) slots.push_back(k);
  if (command.json) {
    std::vector<std::pair<std::string, std::string>> members;
    std::vector<bool> shown(Settings::kSlots + 1, false);
    for (int k : slots) {
      if (shown[static_cast<size_t>(k)]) continue;
      shown[static_cast<size_t>(k)] = true;
      members.emplace_back(SlotName(k), ShownValue(command, run, (*settings)[k]));
    }
    run.out += JsonObject(members) + "\n";
    return 0;
  }
  for (int k : slots)
    run.out += (all ? std::string(SlotName(k)) + "=" : "") +
               ShownValue(command, run, (*settings)[k]) + "\n";
  return 0;
}

int NameSettings(ScriptRun& run) {
  for (int k = 1; k <= Settings::kSlots; ++k) run.out += std::string(SlotName(k)) + "\n";
  return 0;
}

}  // namespace tova
