/*
 * Builds one input field per category from the drawn lines at compile time, then has the shared
 * field walk run over them. The walk, the padding and the accessor use the same table, so a slot
 * or width changed there changes for all three. Padding comes last, and only when the walk ran
 * past its final field.
 */
#include "editors/categories_screen.h"

#include <array>
#include <string>

#include "editors/field_walk.h"
#include "screen/layout.h"
#include "screen/palette.h"
#include "settings/settings.h"

namespace tova {
namespace {

using namespace palette;

constexpr int kCategories = 12;

constexpr BoxSpec kBoxes[] = {
    {2, 23, 4, 56, kFrame, kInside},
    {6, 12, 21, 69, kFrame, kInside},
};

// The title, then the line of category n at index n.
constexpr TextLine kLines[] = {
    {3, 0, kTitle, "RENAME ALL SALES CATEGORIES"},
    {8, 0, kLabel, "Enter New Name For Sales Category #1: -----------"},
    {9, 0, kLabel, "Enter New Name For Sales Category #2: -----------"},
    {10, 0, kLabel, "Enter New Name For Sales Category #3: -----------"},
    {11, 0, kLabel, "Enter New Name For Sales Category #4: -----------"},
    {12, 0, kLabel, "Enter New Name For Sales Category #5: -----------"},
    {13, 0, kLabel, "Enter New Name For Sales Category #6: -----------"},
    {14, 0, kLabel, "Enter New Name For Sales Category #7: -----------"},
    {15, 0, kLabel, "Enter New Name For Sales Category #8: -----------"},
    {16, 0, kLabel, "Enter New Name For Sales Category #9: -----------"},
    {17, 0, kLabel, "Enter New Name For Sales Category 10: -----------"},
    {18, 0, kLabel, "Enter New Name For Sales Category 11: -----------"},
    {19, 0, kLabel, "Enter New Name For Sales Category 12: -----------"},
};

constexpr std::array<FieldSpec, kCategories> kFields = [] {
  std::array<FieldSpec, kCategories> fields{};
  // Starts at 1 because kLines[0] is the title: n = 12 takes the line on row 19 and fills
  // fields[11] with slot kCategoryName + 11.
  for (int n = 1; n <= kCategories; ++n)
    fields[n - 1] = FieldOf(kLines[n], slot::kCategoryName + n - 1, chars::kAll, kEditing);
  return fields;
}();

// The main application reads the names as fixed-width columns once the list has been gone
// through; the next load trims the padding again.
void PadNames(Session& s) {
  // Also cuts a name longer than its field; at width 11, "PARTS" gains six blanks and an empty
  // name becomes eleven.
  for (const FieldSpec& f : kFields) s.settings[f.slot].resize(static_cast<size_t>(f.width), ' ');
}

}  // namespace

std::span<const FieldSpec> CategoryFields() {
  // The table has static storage, so the span stays valid.
  return kFields;
}

void CategoriesScreen(Session& s) {
  const FieldScreen screen = {{.boxes = kBoxes, .lines = kLines, .echo = palette::kPlain}, kFields};
  // After any other ending the names stay as the walk left them.
  if (RunFieldScreen(s, screen) == WalkEnd::kPastLast) PadNames(s);
}

}  // namespace tova
