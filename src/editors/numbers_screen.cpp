#include "editors/numbers_screen.h"

#include <string>

#include "editors/field_walk.h"
#include "editors/numeric_value.h"
#include "screen/layout.h"
#include "screen/palette.h"
#include "screen/primitives.h"
#include "settings/settings.h"
#include "settings/settings_file.h"

namespace tova {
namespace {

using namespace palette;

constexpr int kAdviceRow = 18;  // below the box, on the blue
constexpr int kAdviceRowWidth = 76;
constexpr std::string_view kGeneralAdvice = "(To Start With '1000', Enter '999')";

constexpr BoxSpec kBoxes[] = {
    {2, 23, 4, 58, kFrame, kInside},
    {6, 7, 12, 75, kFrame, kInside},
};

constexpr TextLine kLines[] = {
    {3, 0, kTitle, "SET STARTING NUMBERS & COPIES"},
    {8, 0, kText, "Enter 'STARTING' Customer ID Number.....:   ------"},
    {10, 0, kText, "Print How Many Copies Of Each Invoice?..:   -     "},
};

// Both numbers are edited in the colour in which they are shown.
constexpr FieldSpec kFields[] = {
    FieldOf(kLines[1], slot::kStartingCustomerNumber, chars::kDigits, kValue),
    FieldOf(kLines[2], slot::kInvoiceCopies, chars::kDigits, kValue),
};

std::string_view AdviceFor(int slotNumber) {
  return slotNumber == slot::kStartingCustomerNumber
             ? "(Enter 'ONE' Number LESS Than Your Starting Customer Number)"
             : "(Enter The Number Of Copies Needed For Printed Invoices)";
}

// The advice row below the box, cleared in grey on blue, then the advice centred on it.
void ShowAdvice(Session& s, std::string_view advice) {
  PrintAt(s, std::string(kAdviceRowWidth, ' '), kAdviceRow, 0, kNote, 0);
  PrintAt(s, advice, kAdviceRow, 0, kHint, 0);
}

// A number as it is shown and edited: the copies without any blanks, the starting number
// without the padding it is stored with.
std::string Tidied(const FieldSpec& f, std::string_view value) {
  return f.slot == slot::kStartingCustomerNumber ? TrimTrailingBlanks(value) : TrimBlanks(value);
}

void BeforeField(Session& s, const FieldSpec& f) {
  ShowAdvice(s, AdviceFor(f.slot));
  std::string& value = s.settings[f.slot];
  value = Tidied(f, value);
}

// The starting number is kept as wide as its field for the main application; no copies
// means one.
void StoreField(Session& s, const FieldSpec& f, const std::string& edited) {
  std::string& value = s.settings[f.slot];
  value = NumberEntryValue(f.slot, edited);
  if (f.slot == slot::kStartingCustomerNumber) value.resize(static_cast<size_t>(f.width), ' ');
}

void Draw(Session& s) {
  DrawScreen(s, {kBoxes, kLines});
  ShowAdvice(s,
             kGeneralAdvice);  // seen only while the screen is built: the first field replaces it
  for (const FieldSpec& f : kFields)
    PrintAt(s, Tidied(f, s.settings[f.slot]), f.row, f.col, kValue, 0);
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
