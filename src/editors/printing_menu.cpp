/*
 * Runs the printing menu: draws it, waits for a letter, runs that letter's screen and starts over
 * until F1 or F10 is pressed. One table ties each letter to its action and to its place on the
 * menu, and the loop takes that table as a parameter. Actions receive the session and return
 * nothing, so the loop draws the menu again whatever key ended a screen.
 */
#include "editors/printing_menu.h"

#include <string>

#include "editors/character_set.h"
#include "editors/line_block_editor.h"
#include "editors/paper_envelope.h"
#include "screen/layout.h"
#include "screen/palette.h"
#include "screen/primitives.h"

namespace tova {
namespace {

using namespace palette;

constexpr BoxSpec kBox = {6, 3, 21, 76, kFrame, kInside};
constexpr TextLine kMenuLines[] = {
    {8, 0, kTitle, "SET UP FOR VARIOUS KINDS OF PRINTING"},
    {10, 0, kText, "HEADER ----- Your Address Data For The TOP Of Assorted Forms  "},
    {11, 0, kText, "FOOTER ----- Your Closing Remarks For BOTTOM Of INVOICES      "},
    {13, 0, kText, "PAPER ------ Use Plain 'Blank' Paper Or Pre-Printed Stationery"},
    {14, 0, kText, "ENVELOPE --- Use Window Envelopes For Invoices & Statements   "},
    {16, 0, kText, "GRAPHICS  -- Print Headings With Graphic Or Text Characters   "},
    {17, 0, kText, "WIDE PRINT - Use Large, Double-Wide Print In Page Headings    "},
    {19, 0, kPrompt, " Enter 1st Letter Of Your Selection: ", 1},
};

constexpr PrintingChoice kChoices[] = {
    {'F', FooterLinesEditor, SpanOf(kMenuLines[2], 'F')},
    {'G', CharacterSetScreen, SpanOf(kMenuLines[5], 'G')},
    {'H', HeaderLinesEditor, SpanOf(kMenuLines[1], 'H')},
    {'P', PaperScreen, SpanOf(kMenuLines[3], 'P')},
    {'E', EnvelopeScreen, SpanOf(kMenuLines[4], 'E')},
    {'W', WidePrintQuestion, SpanOf(kMenuLines[6], 'W')},
};

void DrawPrintingMenu(Session& s) {
  // The chosen letter is echoed in yellow.
  DrawScreen(s, {.boxes = {&kBox, 1},
                 .lines = kMenuLines,
                 .echo = palette::kMenuEcho,
                 .border = palette::kMenuBorder});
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

// An answer that is not accepted leaves the slot as it was; an accepted key other than "Y" stores
// "NO". These two texts are also the choices listed for this slot in setting_rules.cpp.
void WidePrintQuestion(Session& s) {
  Beep(s);
  const Choice answer = ConfirmBox(s, " Use 'DOUBLE-WIDE' Print In Page Headings? (Y/N): ", 19, 14);
  if (!answer.accepted()) return;
  s.settings[slot::kWidePrint] = answer.key == "Y" ? "YES" : "NO";
}

}  // namespace tova
