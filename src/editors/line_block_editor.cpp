/*
 * Edits a block of six text lines through RunFieldScreen, once for the header slots and once for
 * the footer slots. The fields are derived at compile time from the dashes in the labels, with
 * slots 0 to 5, and LineBlockFields shifts them to the block asked for. The editor puts the title
 * in front of the shared labels, so both blocks use one layout.
 */
#include "editors/line_block_editor.h"

#include <algorithm>
#include <array>

#include "editors/field_walk.h"
#include "screen/layout.h"
#include "screen/palette.h"

namespace tova {
namespace {

using namespace palette;

constexpr int kLines = 6;

// Around the title, then around the lines.
constexpr BoxSpec kBoxes[] = {{2, 21, 4, 59, kFrame, kInside}, {7, 6, 16, 73, kFrame, kInside}};
constexpr TextLine kLabels[] = {
    {9, 0, kLabel, "Line #1: --------------------------------------------------"},
    {10, 0, kLabel, "Line #2: --------------------------------------------------"},
    {11, 0, kLabel, "Line #3: --------------------------------------------------"},
    {12, 0, kLabel, "Line #4: --------------------------------------------------"},
    {13, 0, kLabel, "Line #5: --------------------------------------------------"},
    {14, 0, kLabel, "Line #6: --------------------------------------------------"},
};
constexpr int kTitleRow = 3;

// The block's fields with slots counted from its first line.
constexpr std::array<FieldSpec, kLines> kBlockFields = [] {
  std::array<FieldSpec, kLines> fields{};
  for (int n = 0; n < kLines; ++n) fields[n] = FieldOf(kLabels[n], n, chars::kAll, kEditing);
  return fields;
}();

}  // namespace

std::array<FieldSpec, 6> LineBlockFields(int firstSlot) {
  std::array<FieldSpec, kLines> fields = kBlockFields;
  // With firstSlot 34, the third line's slot goes from 2 to 36.
  for (FieldSpec& f : fields) f.slot += firstSlot;
  return fields;
}

void LineBlockEditor(Session& s, std::string_view title, int firstSlot) {
  // Must stay alive until the walk has ended, because FieldScreen holds only a span over it.
  const std::array<FieldSpec, kLines> fields = LineBlockFields(firstSlot);
  std::array<TextLine, kLines + 1> lines;
  lines[0] = {kTitleRow, 0, kTitle, title};
  std::copy(std::begin(kLabels), std::end(kLabels), lines.begin() + 1);
  RunFieldScreen(s, {{kBoxes, lines}, fields});
}

void HeaderLinesEditor(Session& s) {
  LineBlockEditor(s, "YOUR ADDRESS & PAGE HEADING DATA", slot::kHeaderLine);
}

void FooterLinesEditor(Session& s) {
  LineBlockEditor(s, "YOUR END OF PAGE 'FOOTER' DATA", slot::kFooterLine);
}

}  // namespace tova
