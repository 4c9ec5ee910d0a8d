#include "editors/categories_screen.h"

#include <string>

#include "editors/editor_screen.h"
#include "editors/field_walk.h"

namespace tova {
namespace {

constexpr int kNameWidth = 11;

constexpr BoxSpec kBoxes[] = {
    {2, 23, 4, 56, 63, 0},
    {6, 12, 21, 69, 63, 0},
};

constexpr TextLine kLines[] = {
    {3, 0, 15, "RENAME ALL SALES CATEGORIES"},
    {8, 0, 7, "Enter New Name For Sales Category #1: -----------"},
    {9, 0, 7, "Enter New Name For Sales Category #2: -----------"},
    {10, 0, 7, "Enter New Name For Sales Category #3: -----------"},
    {11, 0, 7, "Enter New Name For Sales Category #4: -----------"},
    {12, 0, 7, "Enter New Name For Sales Category #5: -----------"},
    {13, 0, 7, "Enter New Name For Sales Category #6: -----------"},
    {14, 0, 7, "Enter New Name For Sales Category #7: -----------"},
    {15, 0, 7, "Enter New Name For Sales Category #8: -----------"},
    {16, 0, 7, "Enter New Name For Sales Category #9: -----------"},
    {17, 0, 7, "Enter New Name For Sales Category 10: -----------"},
    {18, 0, 7, "Enter New Name For Sales Category 11: -----------"},
    {19, 0, 7, "Enter New Name For Sales Category 12: -----------"},
};

// The dashes of each prompt are exactly the field of its category.
constexpr FieldSpec kFields[] = {
    {1, 8, 54, kNameWidth, chars::kAll, 14},   {2, 9, 54, kNameWidth, chars::kAll, 14},
    {3, 10, 54, kNameWidth, chars::kAll, 14},  {4, 11, 54, kNameWidth, chars::kAll, 14},
    {5, 12, 54, kNameWidth, chars::kAll, 14},  {6, 13, 54, kNameWidth, chars::kAll, 14},
    {7, 14, 54, kNameWidth, chars::kAll, 14},  {8, 15, 54, kNameWidth, chars::kAll, 14},
    {9, 16, 54, kNameWidth, chars::kAll, 14},  {10, 17, 54, kNameWidth, chars::kAll, 14},
    {11, 18, 54, kNameWidth, chars::kAll, 14}, {12, 19, 54, kNameWidth, chars::kAll, 14},
};

// The main application reads the names as fixed-width columns once the list has been gone
// through; the next load trims the padding again.
void PadNames(Session& s) {
  for (const FieldSpec& f : kFields) s.settings[f.slot].resize(kNameWidth, ' ');
}

}  // namespace

std::span<const FieldSpec> CategoryFields() {
  return kFields;
}

void CategoriesScreen(Session& s) {
  DrawEditorScreen(s, kBoxes, kLines);
  s.screen().SetTextColour(7, 0);
  CutToWidth(s, kFields);
  ShowFieldValues(s, kFields);
  if (WalkFields(s, kFields, WalkRules{}) == WalkEnd::kPastLast) PadNames(s);
}

}  // namespace tova
