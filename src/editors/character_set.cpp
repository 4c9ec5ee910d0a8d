#include "editors/character_set.h"

#include <string>

#include "screen/layout.h"
#include "screen/letter_menu.h"
#include "screen/palette.h"
#include "screen/primitives.h"

namespace tova {
namespace {

using namespace palette;

// One ready-made set: the heading rule and the fillers left and right of a heading, as code
// page 437 bytes. A to C need a printer that has the PC's graphic characters.
struct CharacterSet {
  char line;
  char left;
  char right;
};
using SetEntry = MenuEntry<CharacterSet>;

constexpr int kGraphicSets = 3;
// The row of an example that shows the set's letter: the graphic sets on the left half, the
// text sets on the right.
constexpr ScreenSpan ExampleLine(int n) {
  const int row = 13 + 4 * (n % kGraphicSets);
  return n < kGraphicSets ? ScreenSpan{row, 3, 34} : ScreenSpan{row, 45, 76};
}

constexpr SetEntry kSets[] = {
    {'A', {'\xC4', '\xB1', '\xB1'}, ExampleLine(0)},
    {'B', {'\xC4', '\xDB', '\xDB'}, ExampleLine(1)},
    {'C', {'\xC4', '\xF0', '\xF0'}, ExampleLine(2)},
    {'D', {'=', '\\', '/'}, ExampleLine(3)},
    {'E', {'-', '<', '>'}, ExampleLine(4)},
    {'F', {'-', '|', '|'}, ExampleLine(5)},
};

constexpr BoxSpec kWarningBox = {2, 3, 17, 78, kFrame, kInside};
constexpr TextLine kWarningLines[] = {
    {3, 0, kTitle, "SET UP 'TOVA.EXE' TO USE GRAPHIC OR TEXT CHARACTERS"},
    {5, 0, kText, " This routine configures 'TOVA.EXE' for printouts with Extended "},
    {6, 0, kText, " Graphic characters or with Non-Graphic (Text) characters.      "},
    {8, 0, kText, " WARNING: Some Printers/Computers are NOT capable of printing   "},
    {9, 0, kText, " Graphic Characters. If you choose one of the Graphic Character "},
    {10, 0, kText, " selections, and afterwards 'TOVA' won't run or print properly, "},
    {11, 0, kText, " then come back to here and choose a 'TEXT' selection.          "},
    {13, 0, kText, " TOVA's  default setting is to  print using 'TEXT' Characters.  "},
    {14, 0, kText, " To reset 'TOVA' to ALL original defaults, simply erase the file"},
    {15, 0, kText, " called 'TOVA.CNF' which this program either creates or modifys."},
};

// The head box, then the black-on-grey panel the examples stand on.
constexpr BoxSpec kSelectionBoxes[] = {{2, 10, 7, 70, kFrame, kInside},
                                       {9, 1, 23, 80, kPanel, kPanel}};
constexpr TextLine kSelectionHeads[] = {
    {3, 0, kText, "PRINT USING GRAPHIC CHARACTERS - A, B, or C"},
    {4, 0, kText, "PRINT USING 'TEXT'  CHARACTERS - D, E, or F"},
    {10, 0, kPanel, "    GRAPHICS                                NORMAL TEXT"},
};
// Q counts as F10, and Esc is no way out here: it goes on like C.
constexpr MenuEntry<bool> kGoOn[] = {{'C', true}, {'Q', false}};

constexpr TextLine kSelectionPrompt = {6, 0, kPrompt, "Make Your Selection (A/B/C/D/E/F): ", 1};

// True when the user chose to go on to the selection page.
bool WarningPage(Session& s) {
  DrawScreen(s, {.boxes = {&kWarningBox, 1},
                 .lines = kWarningLines,
                 .echo = palette::kMenuEcho,
                 .border = palette::kMenuBorder});
  ShowMessage(s, " CONTINUE OR QUIT (C/Q): ");
  const Picked<bool> picked = ChooseFrom(s, kGoOn, 'C');
  return picked.entry && picked.entry->action;
}

// Half of an example row: a rule of the set's line character, or the row that shows its
// left filler and then its right filler.
std::string Picture(const SetEntry& entry, bool fillerRow) {
  const CharacterSet& set = entry.action;
  if (!fillerRow) return std::string(4, ' ') + std::string(28, set.line);
  return std::string{entry.letter, ' ', '-', ' '} + std::string(14, set.left) +
         std::string(14, set.right);
}

// Three rows per pair of sets, a graphic set beside a text set, from row 12 on.
void DrawExamples(Session& s) {
  for (int pair = 0; pair < kGraphicSets; ++pair)
    for (int part = 0; part < 3; ++part) {
      const bool fillerRow = part == 1;
      const std::string row = Picture(kSets[pair], fillerRow) + std::string(10, ' ') +
                              Picture(kSets[pair + kGraphicSets], fillerRow);
      PrintAt(s, row, 12 + 4 * pair + part, 0, kPanel, 0);
    }
}

void SelectionPage(Session& s) {
  DrawScreen(s, {kSelectionBoxes, kSelectionHeads});
  DrawExamples(s);
  // Last, so that the cursor waits behind it.
  DrawLine(s, kSelectionPrompt);
  const Picked<CharacterSet> picked = ChooseFrom(s, kSets);
  if (!picked.entry) return;
  const CharacterSet& set = picked.entry->action;
  s.settings[slot::kLineChar] = std::string(1, set.line);
  s.settings[slot::kLeftFillerChar] = std::string(1, set.left);
  s.settings[slot::kRightFillerChar] = std::string(1, set.right);
}

}  // namespace

void CharacterSetScreen(Session& s) {
  if (WarningPage(s)) SelectionPage(s);
}

std::string SetCharacters(int slotNumber) {
  std::string out;
  if (slotNumber < slot::kLineChar || slotNumber > slot::kRightFillerChar) return out;
  for (const SetEntry& set : kSets) {
    const CharacterSet& c = set.action;
    const char ch = slotNumber == slot::kLineChar         ? c.line
                    : slotNumber == slot::kLeftFillerChar ? c.left
                                                          : c.right;
    if (out.find(ch) == std::string::npos) out += ch;
  }
  return out;
}

}  // namespace tova
