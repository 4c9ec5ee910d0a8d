#include "editors/printing_menu.h"

#include <string>

#include "editors/character_set.h"
#include "editors/editor_screen.h"
#include "editors/line_block_editor.h"
#include "editors/paper_envelope.h"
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

constexpr PrintingChoice kChoices[] = {
    {'F', FooterLinesEditor, SpanOf(kMenuLines[1], 'F')},
    {'G', CharacterSetScreen, SpanOf(kMenuLines[4], 'G')},
    {'H', HeaderLinesEditor, SpanOf(kMenuLines[0], 'H')},
    {'P', PaperScreen, SpanOf(kMenuLines[2], 'P')},
    {'E', EnvelopeScreen, SpanOf(kMenuLines[3], 'E')},
    {'W', WidePrintQuestion, SpanOf(kMenuLines[5], 'W')},
};

void DrawPrintingMenu(Session& s) {
  DrawEditorScreen(s, {&kBox, 1}, {&kTitle, 1});
  s.screen().border = 9;
  s.screen().SetTextColour(14, 0);  // the echo of the chosen letter
  PrintLines(s, kMenuLines);
}

}  // namespace

void PrintingMenu(Session& s) {
  RunPrintingMenu(s, kChoices);
}

std::span<const PrintingChoice> PrintingChoices() {
  return kChoices;
}

Ending RunPrintingMenu(Session& s, std::span<const PrintingChoice> choices) {
  for (;;) {
    DrawPrintingMenu(s);
    const Picked<void (*)(Session&)> picked = ChooseFrom(s, choices);
    if (picked.ending == Ending::kF1 || picked.ending == Ending::kF10) return picked.ending;
    // Esc leaves nothing, as at the main menu: the menu is simply drawn again.
    if (picked.entry) picked.entry->action(s);
  }
}

void WidePrintQuestion(Session& s) {
  Beep(s);
  const Choice answer = ConfirmBox(s, " Use 'DOUBLE-WIDE' Print In Page Headings? (Y/N): ", 19, 14);
  if (!answer.accepted()) return;
  s.settings[slot::kWidePrint] = answer.key == "Y" ? "YES" : "NO";
}

}  // namespace tova
