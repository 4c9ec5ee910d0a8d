#include "editors/sales_tax_screen.h"

#include <span>

#include "editors/editor_screen.h"
#include "editors/field_walk.h"

namespace tova {
namespace {

constexpr BoxSpec kBoxes[] = {
    {2, 22, 4, 58, 63, 0},
    {7, 12, 21, 68, 63, 0},
};

// The trailing blanks belong to the prompts: every prompt is 44 wide.
constexpr TextLine kLines[] = {
    {3, 0, 15, " CONFIGURE SALES TAX SETTINGS "},
    {8, 0, 7, "Enter Sales Tax Percentage Rate.....: ------"},
    {9, 0, 7, "Charge Sales Tax On Sale Category #1: ---   "},
    {10, 0, 7, "Charge Sales Tax On Sale Category #2: ---   "},
    {11, 0, 7, "Charge Sales Tax On Sale Category #3: ---   "},
    {12, 0, 7, "Charge Sales Tax On Sale Category #4: ---   "},
    {13, 0, 7, "Charge Sales Tax On Sale Category #5: ---   "},
    {14, 0, 7, "Charge Sales Tax On Sale Category #6: ---   "},
    {15, 0, 7, "Charge Sales Tax On Sale Category #7: ---   "},
    {16, 0, 7, "Charge Sales Tax On Sale Category #8: ---   "},
    {17, 0, 7, "Charge Sales Tax On Sale Category #9: ---   "},
    {18, 0, 7, "Charge Sales Tax On Sale Category 10: ---   "},
    {19, 0, 7, "Charge Sales Tax On Sale Category 11: ---   "},
    {20, 0, 7, "Charge Sales Tax On Sale Category 12: ---   "},
};

constexpr int kFlag = chars::kLetters;
constexpr int kRate = chars::kLetters | chars::kDigits | chars::kPunctuation;

// The rate first, then the flag of each category.
constexpr FieldSpec kFields[] = {
    {18, 8, 56, 6, kRate, 14},  {19, 9, 56, 3, kFlag, 14},  {20, 10, 56, 3, kFlag, 14},
    {21, 11, 56, 3, kFlag, 14}, {22, 12, 56, 3, kFlag, 14}, {23, 13, 56, 3, kFlag, 14},
    {24, 14, 56, 3, kFlag, 14}, {25, 15, 56, 3, kFlag, 14}, {26, 16, 56, 3, kFlag, 14},
    {27, 17, 56, 3, kFlag, 14}, {28, 18, 56, 3, kFlag, 14}, {29, 19, 56, 3, kFlag, 14},
    {30, 20, 56, 3, kFlag, 14},
};

}  // namespace

std::span<const FieldSpec> SalesTaxFields() {
  return kFields;
}

void SalesTaxScreen(Session& s) {
  DrawEditorScreen(s, kBoxes, kLines);
  // Only the flags are cut when the screen opens; the rate is shown as it stands.
  CutToWidth(s, std::span(kFields).subspan(1));
  ShowFieldValues(s, kFields);
  WalkFields(s, kFields, WalkRules{});
}

}  // namespace tova
