/*
 * Tells, for a slot number, whether its screen would take a value, what would be stored for it,
 * and both in words. The answers come from one table built from the screens' own fields, range
 * checks and character sets, so a change to a screen's table changes the rule with it. A rule is
 * either typed, with a width above 0, or a choice with width 0, and the public functions branch on
 * that. RefusalFor comes before StoredValue, which checks nothing itself.
 */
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
  std::string_view screen;  // the menu lines that lead to it
  int width = 0;            // 0: not typed, a choice
  int allowed = 0;
  // inRange decides and range only supplies the words, so both must state the same limits. Whoever
  // sets inRange must set range too: FieldRefusal reads it without a test when the check fails.
  bool (*inRange)(std::string_view) = nullptr;
  std::optional<std::pair<int, int>> range;
  std::vector<std::string> choices;  // the only texts a choice stores
};

using Rules = std::array<SlotRule, Settings::kSlots + 1>;  // by slot number; 0 unused

void AddFields(Rules& rules, std::string_view screen, std::span<const FieldSpec> fields) {
  for (const FieldSpec& f : fields) {
    rules[f.slot].screen = screen;
    rules[f.slot].width = f.width;
    rules[f.slot].allowed = f.allowed;
  }
}

void AddNumberEntry(Rules& rules, std::string_view screen, int slotNumber,
                    bool (*inRange)(std::string_view), int first, int last) {
  SlotRule& r = rules[slotNumber];
  r.screen = screen;
  r.width = kNumberEntryWidth;
  r.allowed = chars::kDigits;
  r.inRange = inRange;
  r.range = {first, last};
}

void AddChoice(Rules& rules, std::string_view screen, int slotNumber,
               std::vector<std::string> choices) {
  rules[slotNumber].screen = screen;
  rules[slotNumber].choices = std::move(choices);
}

// The screens by the main menu's lines and, under PRINTING, its own.
Rules BuildRules() {
  Rules rules;
  AddFields(rules, "CATEGORIES", CategoryFields());
  AddFields(rules, "SALES TAX", SalesTaxFields());
  AddFields(rules, "NUMBERS", NumberFields());
  AddFields(rules, "PRINTING, HEADER", LineBlockFields(slot::kHeaderLine));
  AddFields(rules, "PRINTING, FOOTER", LineBlockFields(slot::kFooterLine));
  AddNumberEntry(rules, "PRINTING, PAPER", slot::kStartLine, StartLineInRange, 0, kLastStartLine);
  AddNumberEntry(rules, "PRINTING, ENVELOPE", slot::kEnvelopeTab, AddressColumnInRange, 1,
                 kLastAddressColumn);
  // The paper and wide-print questions store one of two answers.
  AddChoice(rules, "PRINTING, PAPER", slot::kUseLetterhead, {"YES", "NO"});
  AddChoice(rules, "PRINTING, WIDE PRINT", slot::kWidePrint, {"YES", "NO"});
  // The slots from kLineChar to kRightFillerChar are consecutive, and each character of a set
  // becomes a choice of one byte.
  for (int k = slot::kLineChar; k <= slot::kRightFillerChar; ++k) {
    std::vector<std::string> set;
    for (char ch : SetCharacters(k)) set.emplace_back(1, ch);
    AddChoice(rules, "PRINTING, GRAPHICS", k, std::move(set));
  }
  return rules;
}

// ClassNames gives the words in this order, and ClassesOf compares with the length of this table
// to tell that a mask takes everything.
constexpr std::pair<int, std::string_view> kClassNames[] = {
    {chars::kLetters, "letters"},
    {chars::kDigits, "digits"},
    {chars::kPunctuation, "punctuation"},
    {chars::kBlank, "blanks"},
    {chars::kHigh, "characters 128 to 255"},
};

// The table is built on the first call and kept until the program ends, so the reference stays
// good. A slot number beyond the table makes at() throw, and so does a negative one, which the
// cast turns into a huge index.
const SlotRule& RuleFor(int slotNumber) {
  static const Rules rules = BuildRules();
  return rules.at(static_cast<size_t>(slotNumber));
}

// The classes of a mask in words: "letters only", "digits only", ...
std::string ClassesOf(int allowed) {
  const std::vector<std::string> names = ClassNames(allowed);
  std::string out;
  // The last name is joined with " and ", earlier ones with a comma: three classes give "letters,
  // digits and punctuation only".
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) out += i + 1 == names.size() ? " and " : ", ";
    out += names[i];
  }
  return names.size() == std::size(kClassNames) ? "printable characters" : out + " only";
}

std::string RangeWords(std::pair<int, int> range) {
  return std::to_string(range.first) + " to " + std::to_string(range.second);
}

std::string Quoted(std::string_view text) {
  return "'" + std::string(text) + "'";
}

// Length, then characters, then range: the range check sees only text that fits the field and its
// mask. An empty value passes the first two, so only inRange can refuse it. For the start line,
// "16" fits two digits but is refused as out of range: 0 to 15.
std::optional<std::string> FieldRefusal(const SlotRule& r, std::string_view value) {
  if (value.size() > static_cast<size_t>(r.width))
    return "longer than its field of " + std::to_string(r.width) + " characters";
  for (char ch : value)
    if (!FieldTakes(r.allowed, static_cast<uint8_t>(ch)))
      return Quoted(std::string_view(&ch, 1)) + " (code " +
             std::to_string(static_cast<uint8_t>(ch)) + ") is not taken: the field takes " +
             ClassesOf(r.allowed);
  if (r.inRange && !r.inRange(value)) return "out of range: " + RangeWords(*r.range);
  return std::nullopt;
}

}  // namespace

std::vector<std::string> ClassNames(int allowed) {
  std::vector<std::string> names;
  for (const auto& [bit, name] : kClassNames)
    if (allowed & bit) names.emplace_back(name);
  return names;
}

SettingRule RuleOf(int slotNumber) {
  const SlotRule& r = RuleFor(slotNumber);
  return {r.screen, r.width, r.allowed, r.range, r.choices};
}

// The copies field is one digit wide and stores 1 for both empty and 0, which gives "up to 1
// digit; empty is stored as 1; 0 is stored as 1". For the starting number 0 stays 0, so only the
// empty entry is mentioned.
std::string RuleInWords(int slotNumber) {
  const SlotRule& r = RuleFor(slotNumber);
  if (r.width == 0)
    return r.choices.size() == 2 ? r.choices[0] + " or " + r.choices[1]
                                 : "one of its characters of the six character sets";
  const std::string upTo = "up to " + std::to_string(r.width);
  const std::string classes = ClassesOf(r.allowed);
  std::string words = r.allowed == chars::kDigits ? upTo + (r.width == 1 ? " digit" : " digits")
                      : classes == "printable characters" ? upTo + " printable characters"
                                                          : upTo + " characters: " + classes;
  if (r.range) words += ", " + RangeWords(*r.range);
  // The screen's own normalising, as StoredValue has it.
  for (std::string_view typed : {"", "0"})
    if (!RefusalFor(slotNumber, typed) && StoredValue(slotNumber, typed) != typed)
      words += (typed.empty() ? "; empty is stored as " : "; 0 is stored as ") +
               StoredValue(slotNumber, typed);
  return words;
}

std::optional<std::string> RefusalFor(int slotNumber, std::string_view value) {
  const SlotRule& r = RuleFor(slotNumber);
  if (r.width > 0) return FieldRefusal(r, value);
  // The match is exact, byte for byte: "yes" is refused where "YES" is a choice.
  for (const std::string& choice : r.choices)
    if (value == choice) return std::nullopt;
  std::string words = r.choices.size() == 2 ? "must be " + r.choices[0] + " or " + r.choices[1]
                                            : "not a character of the six character sets:";
  if (r.choices.size() != 2)
    for (const std::string& choice : r.choices) words += " " + choice;
  return words;
}

// Copies of "0" become "1" while "3" stays "3". The starting number comes back without the
// trailing blanks that the numbers screen adds when it stores the field.
std::string StoredValue(int slotNumber, std::string_view value) {
  if (slotNumber == slot::kStartingCustomerNumber || slotNumber == slot::kInvoiceCopies)
    return NumberEntryValue(slotNumber, value);
  if (slotNumber == slot::kEnvelopeTab) return AddressColumnValue(value);
  return std::string(value);
}

}  // namespace tova
