#pragma once

#include <span>

#include "screen/letter_menu.h"
#include "session/session.h"

namespace tova {

// Letter P of the main menu: the printing set-up menu. Returns on F1 or F10; every other
// choice comes back to the menu.
void PrintingMenu(Session& session);

// The same over another table of letters (a test's); returns the key that left it.
using PrintingChoice = MenuEntry<void (*)(Session&)>;
Ending RunPrintingMenu(Session& session, std::span<const PrintingChoice> choices);
// The menu's own letters, in the order they are offered.
std::span<const PrintingChoice> PrintingChoices();

// Letter W: asks over the menu whether page headings use double-wide print.
void WidePrintQuestion(Session& session);

}  // namespace tova
