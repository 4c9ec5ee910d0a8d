#pragma once

#include <span>
#include <string>

#include "app/menu_table.h"
#include "session/session.h"
#include "settings/settings_file.h"

namespace tova {

// Runs the main menu until F10 has saved the settings, or the user chose to leave without
// them after the exit save failed. On return the screen shows the exit box and the text
// colour is grey on black: the caller starts the main application. True when TOVA.CNF holds
// the table.
bool RunMainProgram(Session& session);
// The same over another table of letters (a test's).
bool RunMainProgram(Session& session, std::span<const MainMenuEntry> menu);

// Draws the main-menu screen (without the prompt).
void DrawMainMenu(Session& session);

// The messages shown when the settings could not be written, or TOVA.CNF not deleted.
std::string SaveFailureMessage(const SaveResult& result);
std::string ResetFailureMessage(const SaveResult& result);

}  // namespace tova
