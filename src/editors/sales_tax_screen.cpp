#include "editors/sales_tax_screen.h"

#include <array>
#include <span>

#include "editors/field_walk.h"
#include "screen/layout.h"
#include "screen/palette.h"
#include "settings/settings.h"

namespace tova {
namespace {

using namespace palette;

constexpr BoxSpec kBoxes[] = {
    {2, 22, 4, 58, kFrame, kInside},
    {7, 12, 21, 68, kFrame, kInside},
};

// The trailing blanks belong to the prompts: every prompt is 44 wide.
constexpr TextLine kLines[] = {
    {3, 0, kTitle, " CONFIGURE SALES TAX SETTINGS "},
    {8, 0, kLabel, "Enter Sales Tax Percentage Rate.....: ------"},
    {9, 0, kLabel, "Charge Sales Tax On Sale Category #1: ---   "},
    {10, 0, kLabel, "Charge Sales Tax On Sale Category #2: ---   "},
    {11, 0, kLabel, "Charge Sales Tax On Sale Category #3: ---   "},
    {12, 0, kLabel, "Charge Sales Tax On Sale Category #4: ---   "},
    {13, 0, kLabel, "Charge Sales Tax On Sale Category #5: ---   "},
    {14, 0, kLabel, "Charge Sales Tax On Sale Category #6: ---   "},
    {15, 0, kLabel, "Charge Sales Tax On Sale Category #7: ---   "},
    {16, 0, kLabel, "Charge Sales Tax On Sale Category #8: ---   "},
    {17, 0, kLabel, "Charge Sales Tax On Sale Category #9: ---   "},
    {18, 0, kLabel, "Charge Sales Tax On Sale Category 10: ---   "},
    {19, 0, kLabel, "Charge Sales Tax On Sale Category 11: ---   "},
    {20, 0, kLabel, "Charge Sales Tax On Sale Category 12: ---   "},
};

constexpr int kFlag = chars::kLetters;
constexpr int kRate = chars::kLetters | chars::kDigits | chars::kPunctuation;
// The rate first, then the flag of each category: one field a line after the title.
constexpr std::array<FieldSpec, std::size(kLines) - 1> kFields = [] {
  std::array<FieldSpec, std::size(kLines) - 1> fields{};
  for (size_t i = 0; i < fields.size(); ++i)
    fields[i] = FieldOf(kLines[i + 1], slot::kTaxRate + static_cast<int>(i), i == 0 ? kRate : kFlag,
                        kEditing);
  return fields;
}();

}  // namespace

std::span<const FieldSpec> SalesTaxFields() {
  return kFields;
}

void SalesTaxScreen(Session& s) {
  // Only the flags are cut when the screen opens; the rate is shown as it stands.
  RunFieldScreen(s, {{kBoxes, kLines}, kFields, 1});
}

}  // namespace tova
