#pragma once

#include <span>
#include <string>

#include "app/menu_table.h"
#include "session/session.h"
#include "settings/settings_file.h"

namespace tova {

// Runs the main menu until F10 has saved the settings. On return the screen shows the exit
// box, the text colour is grey on black, and TOVA.CNF holds the table: the caller starts the
// main application.
void RunMainProgram(Session& session);
// The same over another table of letters (a test's).
void RunMainProgram(Session& session, std::span<const MainMenuEntry> menu);

// Draws the main-menu screen (without the prompt).
void DrawMainMenu(Session& session);

// The message shown when the settings could not be written.
std::string SaveFailureMessage(const SaveResult& result);

}  // namespace tova
