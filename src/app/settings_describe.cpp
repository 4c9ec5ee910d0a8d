/*
 * Writes out what each setting takes, reading everything from RuleOf, DefaultText and RuleInWords
 * rather than from a table of its own. DescribeSettings first settles the list of slots, all of
 * them or the one named, and then has each worded by AsText or AsJson. Parts that a rule does not
 * have, such as a width, a range or a list of values, are left out of both forms.
 */
#include "app/settings_describe.h"

#include <string>
#include <vector>

#include "app/json_text.h"
#include "app/script_text.h"
#include "editors/setting_rules.h"
#include "settings/settings.h"

namespace tova {
namespace {

std::string Joined(const std::vector<std::string>& items, std::string_view between) {
  std::string out;
  for (const std::string& item : items) out += (out.empty() ? "" : std::string(between)) + item;
  return out;
}

std::vector<std::string> ShownChoices(const SettingRule& rule, bool utf8) {
  std::vector<std::string> shown;
  for (const std::string& choice : rule.choices) shown.push_back(Shown(utf8, choice));
  return shown;
}

std::string AsText(int slot, const ScriptRun& run) {
  const SettingRule rule = RuleOf(slot);
  std::string out = std::string(SlotName(slot)) + "\n";
  auto item = [&out](std::string_view label, const std::string& text) {
    // Pads the label to 9 columns: "line:" gets 4 blanks, "default:" just 1. A label may not be
    // longer than 9, as the unsigned subtraction would wrap around.
    out += "  " + std::string(label) + std::string(9 - label.size(), ' ') + text + "\n";
  };
  item("line:", std::to_string(slot + 1) + " of TOVA.CNF");
  item("screen:", std::string(rule.screen));
  if (rule.width > 0) {
    item("width:", std::to_string(rule.width));
    item("takes:", Joined(ClassNames(rule.allowed), ", "));
  }
  if (rule.range)
    item("range:", std::to_string(rule.range->first) + " to " + std::to_string(rule.range->second));
  if (!rule.choices.empty()) item("values:", Joined(ShownChoices(rule, run.utf8), " "));
  item("default:", Quoted(run, DefaultText(slot)));
  item("rule:", Shown(run, RuleInWords(slot)));
  return out;
}

// Needs no ScriptRun: the text is put out as UTF-8 whatever the locale.
std::string AsJson(int slot) {
  const SettingRule rule = RuleOf(slot);
  std::vector<std::pair<std::string, std::string>> members = {
      {"line", std::to_string(slot + 1)},
      {"screen", JsonString(rule.screen)},
  };
  if (rule.width > 0) {
    members.emplace_back("width", std::to_string(rule.width));
    members.emplace_back("takes", JsonArray(ClassNames(rule.allowed)));
  }
  if (rule.range)
    members.emplace_back("range", "[" + std::to_string(rule.range->first) + "," +
                                      std::to_string(rule.range->second) + "]");
  if (!rule.choices.empty()) members.emplace_back("values", JsonArray(ShownChoices(rule, true)));
  members.emplace_back("default", JsonString(Shown(true, DefaultText(slot))));
  members.emplace_back("rule", JsonString(Shown(true, RuleInWords(slot))));
  return JsonObject(members);
}

}  // namespace

int DescribeSettings(const CommandLine& command, ScriptRun& run) {
  std::vector<int> slots;
  if (command.operands.empty()) {
    for (int k = 1; k <= Settings::kSlots; ++k) slots.push_back(k);
  } else if (const int slot = SlotByName(command.operands[0]); slot != 0) {
    slots.push_back(slot);
  } else {
    // Reached before anything is added to run.out, so an unknown name yields no partial
    // description.
    return UnknownName(run, command.operands[0]);
  }
  if (command.json) {
    // Keyed by setting name even when a single one was asked for, so a reader finds the same shape
    // either way.
    std::vector<std::pair<std::string, std::string>> members;
    for (int k : slots) members.emplace_back(SlotName(k), AsJson(k));
    run.out += JsonObject(members) + "\n";
    return 0;
  }
  // The blank line goes between settings, not after the last.
  for (size_t i = 0; i < slots.size(); ++i) run.out += (i > 0 ? "\n" : "") + AsText(slots[i], run);
  return 0;
}

}  // namespace tova
