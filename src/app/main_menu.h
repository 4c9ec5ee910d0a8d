#pragma once

#include <span>

#include "app/menu_table.h"
#include "session/session.h"

namespace tova {

// Runs the main menu until F10 has saved the settings, or the user chose to leave without
// them after the exit save failed. On return the screen shows the exit box and the text
// colour is grey on black: the caller starts the main application. True when TOVA.CNF holds
// the table. A test may put another table of letters behind the menu.
bool RunMainProgram(Session& session, std::span<const MainMenuEntry> menu = MainMenuEntries());

}  // namespace tova
