#include "editors/printing_menu.h"

#include <string>

#include "editors/character_set.h"
#include "editors/editor_screen.h"
#include "editors/line_block_editor.h"
#include "editors/paper_envelope.h"
#include "screen/click_targets.h"
#include "screen/keys.h"
#include "screen/layout.h"
#include "screen/primitives.h"

namespace tova {
namespace {

constexpr BoxSpec kBox = {6, 3, 21, 76, 63, 0};
constexpr TextLine kTitle = {8, 0, 15, "SET UP FOR VARIOUS KINDS OF PRINTING"};
constexpr TextLine kMenuLines[] = {
    {10, 0, 14, "HEADER ----- Your Address Data For The TOP Of Assorted Forms  "},
    {11, 0, 14, "FOOTER ----- Your Closing Remarks For BOTTOM Of INVOICES      "},
    {13, 0, 14, "PAPER ------ Use Plain 'Blank' Paper Or Pre-Printed Stationery"},
    {14, 0, 14, "ENVELOPE --- Use Window Envelopes For Invoices & Statements   "},
    {16, 0, 14, "GRAPHICS  -- Print Headings With Graphic Or Text Characters   "},
    {17, 0, 14, "WIDE PRINT - Use Large, Double-Wide Print In Page Headings    "},
    {19, 0, 15, " Enter 1st Letter Of Your Selection: ", 1},
};

struct Choice {
  char letter;
  void (*run)(Session&);
};
constexpr std::string_view kLetters = "FGHPEW";
constexpr Choice kChoices[] = {
    {'F', FooterLinesEditor}, {'G', CharacterSetScreen}, {'H', HeaderLinesEditor},
    {'P', PaperScreen},       {'E', EnvelopeScreen},     {'W', WidePrintQuestion},
};

void DrawPrintingMenu(Session& s) {
  DrawEditorScreen(s, {&kBox, 1}, {&kTitle, 1});
  s.screen().border = 9;
  s.screen().SetTextColour(14, 0);  // the echo of the chosen letter
  PrintLines(s, kMenuLines);
}

}  // namespace

void PrintingMenu(Session& s) {
  for (;;) {
    s.lastKey.clear();
    DrawPrintingMenu(s);
    static const std::vector<ClickTarget> clicks =
        LetterLineTargets(std::span(kMenuLines).first(kLetters.size()));
    GetChoice(s, kLetters, clicks);
    if (s.resultCode == -scan::kF1 || s.resultCode == -scan::kF10) return;
    // Esc leaves nothing, as at the main menu: the menu is simply drawn again.
    if (s.resultCode != 0) continue;
    for (const Choice& choice : kChoices)
      if (s.lastKey[0] == choice.letter) choice.run(s);
  }
}

void WidePrintQuestion(Session& s) {
  Beep(s);
  std::string message = " Use 'DOUBLE-WIDE' Print In Page Headings? (Y/N): ";
  int col = 14;
  ConfirmBox(s, message, 19, col);
  if (s.resultCode != 0) return;
  s.settings[slot::kWidePrint] = s.lastKey == "Y" ? "YES" : "NO";
}

}  // namespace tova
