#include "editors/numbers_screen.h"

#include <string>

#include "editors/editor_screen.h"
#include "editors/field_walk.h"
#include "editors/numeric_value.h"
#include "screen/primitives.h"
#include "settings/settings.h"
#include "settings/settings_file.h"

namespace tova {
namespace {

constexpr int kNumberWidth = 6;
constexpr int kHintRow = 18;  // below the box, on the blue
constexpr int kHintRowWidth = 76;
constexpr int kHintAttr = 31;
constexpr std::string_view kGeneralHint = "(To Start With '1000', Enter '999')";

constexpr BoxSpec kBoxes[] = {
    {2, 23, 4, 58, 63, 0},
    {6, 7, 12, 75, 63, 0},
};

constexpr TextLine kLines[] = {
    {3, 0, 15, "SET STARTING NUMBERS & COPIES"},
    {8, 0, 14, "Enter 'STARTING' Customer ID Number.....:   ------"},
    {10, 0, 14, "Print How Many Copies Of Each Invoice?..:   -     "},
};

constexpr FieldSpec kFields[] = {
    {slot::kStartingCustomerNumber, 8, 59, kNumberWidth, chars::kDigits, 15},
    {slot::kInvoiceCopies, 10, 59, 1, chars::kDigits, 15},
};

std::string_view HintFor(int slotNumber) {
  return slotNumber == slot::kStartingCustomerNumber
             ? "(Enter 'ONE' Number LESS Than Your Starting Customer Number)"
             : "(Enter The Number Of Copies Needed For Printed Invoices)";
}

// The hint row below the box, cleared in grey on blue, then the hint centred on it.
void ShowHint(Session& s, std::string_view hint) {
  PrintAt(s, std::string(kHintRowWidth, ' '), kHintRow, 0, 23, 0);
  PrintAt(s, hint, kHintRow, 0, kHintAttr, 0);
}

void BeforeField(Session& s, const FieldSpec& f) {
  ShowHint(s, HintFor(f.slot));
  std::string& value = s.settings[f.slot];
  value = f.slot == slot::kStartingCustomerNumber ? TrimTrailingBlanks(value) : TrimBlanks(value);
}

// The starting number is kept six wide for the main application; no copies means one.
void StoreField(Session& s, const FieldSpec& f, const std::string& edited) {
  std::string& value = s.settings[f.slot];
  value = NumberEntryValue(f.slot, edited);
  if (f.slot == slot::kStartingCustomerNumber) value.resize(kNumberWidth, ' ');
}

void Draw(Session& s) {
  DrawEditorScreen(s, kBoxes, kLines);
  ShowHint(s, kGeneralHint);  // seen only while the screen is built: the first field replaces it
  PrintAt(s, TrimTrailingBlanks(s.settings[slot::kStartingCustomerNumber]), 8, 59, 15, 0);
  PrintAt(s, TrimBlanks(s.settings[slot::kInvoiceCopies]), 10, 59, 15, 0);
}

}  // namespace

std::span<const FieldSpec> NumberFields() {
  return kFields;
}

std::string NumberEntryValue(int slotNumber, std::string_view entry) {
  if (slotNumber == slot::kStartingCustomerNumber && entry.empty()) return "0";
  if (slotNumber == slot::kInvoiceCopies && NumericValue(entry) == 0) return "1";
  return std::string(entry);
}

void NumbersScreen(Session& s) {
  Draw(s);
  WalkRules rules;
  rules.beepOnFirstUp = false;
  rules.before = BeforeField;
  rules.store = StoreField;
  WalkFields(s, kFields, rules);
}

}  // namespace tova
