#pragma once

#include <span>

#include "screen/layout.h"
#include "screen/letter_menu.h"
#include "session/session.h"

namespace tova {

// What the main program does once a letter's function has run.
enum class AfterChoice {
  kSave,      // save the table, draw the menu again
  kAskAgain,  // ask again, without saving or redrawing; the function leaves the table to use
};

struct MainMenuAction {
  void (*run)(Session&);
  AfterChoice then = AfterChoice::kSave;
};
using MainMenuEntry = MenuEntry<MainMenuAction>;

// The main menu's screen (without the prompt, which comes after the load) and its letters with
// their functions.
ScreenLayout MainMenuLayout();
std::span<const MainMenuEntry> MainMenuEntries();

// Letter R: deletes TOVA.CNF, says so in a box over the menu and loads the defaults. When the
// file cannot be deleted, a message says why and nothing changes.
void ResetToDefaults(Session& session);

}  // namespace tova
