#include "editors/line_block_editor.h"

#include <array>

#include "editors/editor_screen.h"
#include "editors/field_walk.h"
#include "screen/layout.h"
#include "screen/primitives.h"

namespace tova {
namespace {

constexpr int kLines = 6;
constexpr int kLineWidth = 50;
constexpr int kTextCol = 19;  // just after "Line #n: ", over the first hyphen

// Around the title, then around the lines.
constexpr BoxSpec kBoxes[] = {{2, 21, 4, 59, 63, 0}, {7, 6, 16, 73, 63, 0}};
constexpr TextLine kLabels[] = {
    {9, 0, 7, "Line #1: --------------------------------------------------"},
    {10, 0, 7, "Line #2: --------------------------------------------------"},
    {11, 0, 7, "Line #3: --------------------------------------------------"},
    {12, 0, 7, "Line #4: --------------------------------------------------"},
    {13, 0, 7, "Line #5: --------------------------------------------------"},
    {14, 0, 7, "Line #6: --------------------------------------------------"},
};

}  // namespace

std::array<FieldSpec, kLines> LineBlockFields(int firstSlot) {
  std::array<FieldSpec, kLines> fields{};
  for (int n = 0; n < kLines; ++n)
    fields[n] = {firstSlot + n, kLabels[n].row, kTextCol, kLineWidth, chars::kAll, 14};
  return fields;
}

void LineBlockEditor(Session& s, std::string_view title, int firstSlot) {
  const std::array<FieldSpec, kLines> fields = LineBlockFields(firstSlot);
  DrawEditorScreen(s, kBoxes, kLabels);
  PrintAt(s, title, 3, 0, 15, 0);
  // The cut is made in the table itself, so it holds even if no line is touched.
  CutToWidth(s, fields);
  ShowFieldValues(s, fields);
  WalkFields(s, fields, WalkRules{});
}

void HeaderLinesEditor(Session& s) {
  LineBlockEditor(s, "YOUR ADDRESS & PAGE HEADING DATA", slot::kHeaderLine);
}

void FooterLinesEditor(Session& s) {
  LineBlockEditor(s, "YOUR END OF PAGE 'FOOTER' DATA", slot::kFooterLine);
}

}  // namespace tova
