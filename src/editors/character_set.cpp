#include "editors/character_set.h"

#include <string>
#include <vector>

#include "editors/editor_screen.h"
#include "screen/layout.h"
#include "screen/primitives.h"

namespace tova {
namespace {

// One ready-made set: the heading rule and the fillers left and right of a heading, as code
// page 437 bytes. A to C need a printer that has the PC's graphic characters.
struct CharacterSet {
  char letter;
  char line;
  char left;
  char right;
};

constexpr CharacterSet kSets[] = {
    {'A', '\xC4', '\xB1', '\xB1'}, {'B', '\xC4', '\xDB', '\xDB'}, {'C', '\xC4', '\xF0', '\xF0'},
    {'D', '=', '\\', '/'},         {'E', '-', '<', '>'},          {'F', '-', '|', '|'},
};
constexpr int kGraphicSets = 3;

constexpr BoxSpec kWarningBox = {2, 3, 17, 78, 63, 0};
constexpr TextLine kWarningTitle = {3, 0, 15,
                                    "SET UP 'TOVA.EXE' TO USE GRAPHIC OR TEXT CHARACTERS"};
constexpr TextLine kWarningLines[] = {
    {5, 0, 14, " This routine configures 'TOVA.EXE' for printouts with Extended "},
    {6, 0, 14, " Graphic characters or with Non-Graphic (Text) characters.      "},
    {8, 0, 14, " WARNING: Some Printers/Computers are NOT capable of printing   "},
    {9, 0, 14, " Graphic Characters. If you choose one of the Graphic Character "},
    {10, 0, 14, " selections, and afterwards 'TOVA' won't run or print properly, "},
    {11, 0, 14, " then come back to here and choose a 'TEXT' selection.          "},
    {13, 0, 14, " TOVA's  default setting is to  print using 'TEXT' Characters.  "},
    {14, 0, 14, " To reset 'TOVA' to ALL original defaults, simply erase the file"},
    {15, 0, 14, " called 'TOVA.CNF' which this program either creates or modifys."},
};

// The head box, then the black-on-grey panel the examples stand on.
constexpr BoxSpec kSelectionBoxes[] = {{2, 10, 7, 70, 63, 0}, {9, 1, 23, 80, 112, 112}};
constexpr TextLine kSelectionHeads[] = {
    {3, 0, 14, "PRINT USING GRAPHIC CHARACTERS - A, B, or C"},
    {4, 0, 14, "PRINT USING 'TEXT'  CHARACTERS - D, E, or F"},
    {10, 0, 112, "    GRAPHICS                                NORMAL TEXT"},
};
constexpr TextLine kSelectionPrompt = {6, 0, 15, "Make Your Selection (A/B/C/D/E/F): ", 1};

// True when the user chose to go on to the selection page.
bool WarningPage(Session& s) {
  DrawEditorScreen(s, {&kWarningBox, 1}, {&kWarningTitle, 1});
  s.screen().border = 9;
  s.screen().SetTextColour(14, 0);
  PrintLines(s, kWarningLines);
  ShowMessage(s, " CONTINUE OR QUIT (C/Q): ");
  GetChoice(s, "CQ");
  // Q counts as F10; Esc is no way out here, it goes on like C.
  return s.resultCode == 27 || (s.resultCode == 0 && s.lastKey == "C");
}

// Half of an example row: a rule of the set's line character, or the row that shows its
// left filler and then its right filler.
std::string Picture(const CharacterSet& set, bool fillerRow) {
  if (!fillerRow) return std::string(4, ' ') + std::string(28, set.line);
  return std::string{set.letter, ' ', '-', ' '} + std::string(14, set.left) +
         std::string(14, set.right);
}

// Three rows per pair of sets, a graphic set beside a text set, from row 12 on; a click on a
// set's half of its three rows is its letter.
void DrawExamples(Session& s, std::vector<ClickTarget>& clicks) {
  for (int pair = 0; pair < kGraphicSets; ++pair)
    for (int part = 0; part < 3; ++part) {
      const bool fillerRow = part == 1;
      const std::string left = Picture(kSets[pair], fillerRow);
      const std::string row =
          left + std::string(10, ' ') + Picture(kSets[pair + kGraphicSets], fillerRow);
      const int rowNumber = 12 + 4 * pair + part;
      const int col = PrintAt(s, row, rowNumber, 0, 112, 0);
      const int half = static_cast<int>(left.size());
      const int right = col + static_cast<int>(row.size()) - half;
      clicks.push_back({rowNumber, col, col + half - 1, std::string(1, kSets[pair].letter)});
      clicks.push_back(
          {rowNumber, right, right + half - 1, std::string(1, kSets[pair + kGraphicSets].letter)});
    }
}

void SelectionPage(Session& s) {
  DrawEditorScreen(s, kSelectionBoxes, kSelectionHeads);
  std::vector<ClickTarget> clicks;
  DrawExamples(s, clicks);
  // Last, so that the cursor waits behind it.
  PrintLines(s, {&kSelectionPrompt, 1});
  GetChoice(s, "ABCDEF", clicks);
  if (s.resultCode != 0) return;
  for (const CharacterSet& set : kSets)
    if (s.lastKey[0] == set.letter) {
      s.settings[slot::kLineChar] = std::string(1, set.line);
      s.settings[slot::kLeftFillerChar] = std::string(1, set.left);
      s.settings[slot::kRightFillerChar] = std::string(1, set.right);
    }
}

}  // namespace

void CharacterSetScreen(Session& s) {
  if (WarningPage(s)) SelectionPage(s);
}

std::string SetCharacters(int slotNumber) {
  std::string out;
  if (slotNumber < slot::kLineChar || slotNumber > slot::kRightFillerChar) return out;
  for (const CharacterSet& set : kSets) {
    const char ch = slotNumber == slot::kLineChar         ? set.line
                    : slotNumber == slot::kLeftFillerChar ? set.left
                                                          : set.right;
    if (out.find(ch) == std::string::npos) out += ch;
  }
  return out;
}

}  // namespace tova
