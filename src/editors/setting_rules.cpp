#include "editors/setting_rules.h"

#include <array>
#include <span>
#include <vector>

#include "editors/categories_screen.h"
#include "editors/character_set.h"
#include "editors/line_block_editor.h"
#include "editors/numbers_screen.h"
#include "editors/paper_envelope.h"
#include "editors/sales_tax_screen.h"
#include "screen/field_editor.h"
#include "settings/settings.h"

namespace tova {
namespace {

// What the screen of one slot takes: a typed field of a width and a mask, perhaps with a
// range, or a choice among fixed texts.
struct SlotRule {
  int width = 0;  // 0: not typed, a choice
  int allowed = 0;
  bool (*inRange)(std::string_view) = nullptr;
  std::string range;                 // the range in words, for a refusal
  std::vector<std::string> choices;  // the only texts a choice stores
};

using Rules = std::array<SlotRule, Settings::kSlots + 1>;  // by slot number; 0 unused

void AddFields(Rules& rules, std::span<const FieldSpec> fields) {
  for (const FieldSpec& f : fields) {
    rules[f.slot].width = f.width;
    rules[f.slot].allowed = f.allowed;
  }
}

void AddNumberEntry(Rules& rules, int slotNumber, bool (*inRange)(std::string_view), int first,
                    int last) {
  SlotRule& r = rules[slotNumber];
  r.width = kNumberEntryWidth;
  r.allowed = chars::kDigits;
  r.inRange = inRange;
  r.range = std::to_string(first) + " to " + std::to_string(last);
}

Rules BuildRules() {
  Rules rules;
  AddFields(rules, CategoryFields());
  AddFields(rules, SalesTaxFields());
  AddFields(rules, NumberFields());
  AddFields(rules, LineBlockFields(slot::kHeaderLine));
  AddFields(rules, LineBlockFields(slot::kFooterLine));
  AddNumberEntry(rules, slot::kStartLine, StartLineInRange, 0, kLastStartLine);
  AddNumberEntry(rules, slot::kEnvelopeTab, AddressColumnInRange, 1, kLastAddressColumn);
  // The paper and wide-print questions store one of two answers.
  rules[slot::kUseLetterhead].choices = {"YES", "NO"};
  rules[slot::kWidePrint].choices = {"YES", "NO"};
  for (int k = slot::kLineChar; k <= slot::kRightFillerChar; ++k)
    for (char ch : SetCharacters(k)) rules[k].choices.emplace_back(1, ch);
  return rules;
}

const SlotRule& RuleFor(int slotNumber) {
  static const Rules rules = BuildRules();
  return rules.at(static_cast<size_t>(slotNumber));
}

// The classes of a mask in words: "letters only", "digits only", ...
std::string ClassesOf(int allowed) {
  constexpr std::pair<int, std::string_view> kNames[] = {
      {chars::kLetters, "letters"},
      {chars::kDigits, "digits"},
      {chars::kPunctuation, "punctuation"},
      {chars::kBlank, "blanks"},
      {chars::kHigh, "characters 128 to 255"},
  };
  std::vector<std::string_view> names;
  for (const auto& [bit, name] : kNames)
    if (allowed & bit) names.push_back(name);
  std::string out;
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) out += i + 1 == names.size() ? " and " : ", ";
    out += names[i];
  }
  return names.size() == std::size(kNames) ? "printable characters" : out + " only";
}

std::string Quoted(std::string_view text) {
  return "'" + std::string(text) + "'";
}

std::optional<std::string> FieldRefusal(const SlotRule& r, std::string_view value) {
  if (value.size() > static_cast<size_t>(r.width))
    return "longer than its field of " + std::to_string(r.width) + " characters";
  for (char ch : value)
    if (!FieldTakes(r.allowed, static_cast<uint8_t>(ch)))
      return Quoted(std::string_view(&ch, 1)) + " (code " +
             std::to_string(static_cast<uint8_t>(ch)) + ") is not taken: the field takes " +
             ClassesOf(r.allowed);
  if (r.inRange && !r.inRange(value)) return "out of range: " + r.range;
  return std::nullopt;
}

}  // namespace

std::optional<std::string> RefusalFor(int slotNumber, std::string_view value) {
  const SlotRule& r = RuleFor(slotNumber);
  if (r.width > 0) return FieldRefusal(r, value);
  for (const std::string& choice : r.choices)
    if (value == choice) return std::nullopt;
  std::string words = r.choices.size() == 2 ? "must be " + r.choices[0] + " or " + r.choices[1]
                                            : "not a character of the six character sets:";
  if (r.choices.size() != 2)
    for (const std::string& choice : r.choices) words += " " + choice;
  return words;
}

std::string StoredValue(int slotNumber, std::string_view value) {
  if (slotNumber == slot::kStartingCustomerNumber || slotNumber == slot::kInvoiceCopies)
    return NumberEntryValue(slotNumber, value);
  if (slotNumber == slot::kEnvelopeTab) return AddressColumnValue(value);
  return std::string(value);
}

std::string UntouchedStoredValue(int slotNumber, std::string_view loaded) {
  const size_t width = static_cast<size_t>(RuleFor(slotNumber).width);
  if (width == 0) return std::string(loaded);
  return StoredValue(slotNumber, loaded.substr(0, width));
}

}  // namespace tova
