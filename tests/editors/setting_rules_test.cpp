/*
 * Checks the setting rules without a screen: a setting name is turned into a slot, and the slot
 * and a value go to the rule, which returns a reason for refusal or nothing. The table gives each
 * rule accepted and refused values, often on both sides of a limit. A second test walks all the
 * slots, and a third covers the separate step that turns an accepted value into the stored one.
 */
#include "editors/setting_rules.h"

#include <gtest/gtest.h>

#include "settings/settings.h"

namespace tova {
namespace {

struct Case {
  std::string_view name;
  std::string value;
  std::string_view refusal;  // a part of the reason; empty: taken
};

// What the screens take, one row per rule they apply.
const Case kCases[] = {
    {"CategoryName #1", "Exactly 11c", ""},
    {"CategoryName #1", "Twelve chars", "longer than its field of 11 characters"},
    {"CategoryName #12", "Caf\x82 & Co", ""},  // blanks, punctuation, 128-255
    {"CategoryName #2", "Tab\there", "(code 9) is not taken"},
    {"StartingCustomerNumber", "999999", ""},
    {"StartingCustomerNumber", "1000000", "longer than its field of 6"},
    {"StartingCustomerNumber", "99a", "'a' (code 97) is not taken: the field takes digits only"},
    {"InvoiceCopies", "12", "longer than its field of 1"},
    {"TaxRate", ".0725", ""},
    {"TaxRate", "5 %",
     "' ' (code 32) is not taken: the field takes letters, digits and "
     "punctuation only"},
    {"TaxRate", "\x9c", "(code 156) is not taken"},
    {"TaxCategory #1", "no", ""},  // stored as typed, like the screen does
    {"TaxCategory #12", "Y1", "the field takes letters only"},
    {"TaxCategory #3", "YESS", "longer than its field of 3"},
    {"StartLine", "", ""},
    {"StartLine", "15", ""},
    {"StartLine", "16", "out of range: 0 to 15"},
    {"EnvelopeTab", "07", ""},
    {"EnvelopeTab", "45", ""},
    {"EnvelopeTab", "00", "out of range: 1 to 45"},
    {"EnvelopeTab", "46", "out of range: 1 to 45"},
    {"EnvelopeTab", "100", "longer than its field of 2"},
    {"UseLetterhead", "NO", ""},
    {"UseLetterhead", "yes", "must be YES or NO"},
    {"WidePrint", "", "must be YES or NO"},
    {"LineChar", "\xC4", ""},
    {"LineChar", "|", "not a character of the six character sets: \xC4 = -"},
    {"LeftFillerChar", "\\", ""},
    {"LeftFillerChar", "/", "not a character of the six character sets"},
    {"RightFillerChar", "/", ""},
    {"RightFillerChar", "||", "not a character"},
    {"HeaderLine #1", std::string(50, 'x'), ""},
    {"FooterLine #6", std::string(51, 'x'), "longer than its field of 50"},
};

TEST(SettingRules, EachScreensWidthsMasksRangesAndChoices) {
  for (const Case& c : kCases) {
    // 0 means that the name is unknown. The test stops there, since a misspelt name in the table
    // would otherwise be judged by a rule for no slot.
    const int slot = SlotByName(c.name);
    ASSERT_NE(slot, 0) << c.name;
    const std::optional<std::string> reason = RefusalFor(slot, c.value);
    if (c.refusal.empty()) {
      EXPECT_FALSE(reason) << c.name << " '" << c.value << "': " << reason.value_or("");
    } else {
      // Must stop the test when there is no reason, because the next line dereferences it.
      ASSERT_TRUE(reason) << c.name << " '" << c.value << "'";
      // Only a part has to match, so a row can name the decisive words and leave out the rest of
      // the message.
      EXPECT_NE(reason->find(c.refusal), std::string::npos) << *reason;
    }
  }
}

TEST(SettingRules, EverySlotHasARuleAndTakesItsDefault) {
  // Slots count from 1.
  for (int k = 1; k <= Settings::kSlots; ++k) {
    EXPECT_FALSE(RefusalFor(k, DefaultText(k))) << SlotName(k);
    // 51 characters are one more than the widest field holds, and no setting has such a choice, so
    // each rule must refuse it. A slot that accepts it is one without a rule.
    EXPECT_TRUE(RefusalFor(k, std::string(51, '1'))) << SlotName(k) << " has no rule";
  }
}

TEST(SettingRules, StoredValuesAreWhatTheScreensStore) {
  // Empty becomes 0 for the number but 1 for copies and envelope position, while an empty start
  // line stays empty. Accepted text is otherwise kept as typed: 07 keeps its zero, and 999 gets
  // none of the padding that the numbers screen adds.
  EXPECT_EQ(StoredValue(SlotByName("StartingCustomerNumber"), ""), "0");
  EXPECT_EQ(StoredValue(SlotByName("StartingCustomerNumber"), "999"), "999");
  EXPECT_EQ(StoredValue(SlotByName("InvoiceCopies"), "0"), "1");
  EXPECT_EQ(StoredValue(SlotByName("InvoiceCopies"), ""), "1");
  EXPECT_EQ(StoredValue(SlotByName("InvoiceCopies"), "3"), "3");
  EXPECT_EQ(StoredValue(SlotByName("EnvelopeTab"), ""), "1");
  EXPECT_EQ(StoredValue(SlotByName("EnvelopeTab"), "07"), "07");
  EXPECT_EQ(StoredValue(SlotByName("StartLine"), ""), "");
}

}  // namespace
}  // namespace tova
