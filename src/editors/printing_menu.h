#pragma once

#include "session/session.h"

namespace tova {

// Letter P of the main menu: the printing set-up menu. Returns on F1 or F10, with that key in
// lastKey; every other choice comes back to the menu.
void PrintingMenu(Session& session);

// Letter W: asks over the menu whether page headings use double-wide print.
void WidePrintQuestion(Session& session);

}  // namespace tova
