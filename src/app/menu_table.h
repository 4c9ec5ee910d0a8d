#pragma once

#include <span>

#include "screen/layout.h"
#include "screen/letter_menu.h"
#include "session/session.h"

namespace tova {

// What the main program does once a letter's function has run.
enum class AfterChoice {
  kSave,      // save the table, draw the menu again
  kAskAgain,  // load the table from the file and ask again, without saving or redrawing
};

struct MainMenuAction {
  void (*run)(Session&);
  AfterChoice then = AfterChoice::kSave;
};
using MainMenuEntry = MenuEntry<MainMenuAction>;

// The main menu's lines as drawn (name and description of each letter, in menu order) and its
// letters with their functions.
std::span<const TextLine> MainMenuLines();
std::span<const MainMenuEntry> MainMenuEntries();

// Letter R: deletes TOVA.CNF and says so in a box over the menu.
void ResetToDefaults(Session& session);

}  // namespace tova
