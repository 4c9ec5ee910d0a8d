#include "app/main_menu.h"

#include <cerrno>

#include "app/menu_table.h"
#include "screen/layout.h"
#include "screen/primitives.h"
#include "session/error_reason.h"

namespace tova {
namespace {

constexpr std::string_view kPrompt = "Enter '1st LETTER' Of Your Selection: ";

// What a missing file or directory means to a save. Kept short: the message box holds 42.
constexpr ErrorReason kSaveReasons[] = {
    {ENOENT, "DIRECTORY IS GONE"},
    {ENOTDIR, "DIRECTORY IS GONE"},
};

// Saves the table; on failure tells the user and keeps the table in memory.
bool Save(Session& s, bool& unsaved) {
  SaveResult result = SaveSettings(s.settings, s.workDir);
  unsaved = !result.ok();
  if (result.ok()) return true;
  WarnAndWait(s, Warning::kSystemBeep, SaveFailureMessage(result));
  return false;
}

// The exit box over the menu, then the final save.
bool SaveForExit(Session& s, bool& unsaved) {
  DrawBox(s, 10, 13, 14, 70, 79, 0);
  Screen& screen = s.screen();
  for (int row = 11; row <= 13; ++row) {
    screen.cursor.row = row;
    screen.cursor.col = 15;
    screen.PrintLine(std::string(53, ' '));
  }
  screen.cursor.row = 12;
  screen.cursor.col = 16;
  screen.Teletype("SAVING ALL SETTINGS TO 'TOVA.CNF' -- ");
  screen.SetForeground(31);
  screen.PrintLine("PLEASE STANDBY");
  screen.SetTextColour(7, 0);
  s.console.Present();  // the user sees the notice while the file is written
  return Save(s, unsaved);
}

}  // namespace

std::string SaveFailureMessage(const SaveResult& result) {
  return " SETTINGS NOT SAVED - " + ShortErrorReason(result.error, kSaveReasons) + " ";
}

void DrawMainMenu(Session& s) {
  ShowKeyHints(s);
  DrawBox(s, 1, 7, 3, 73, 63, 112);
  PrintAt(s, " C O N F I G U R E   T O V A - F E L D M A R K   Version 6.4 ", 2, 0, 112, 0);
  PrintAt(s, "(Changes Are Saved In 'TOVA.CNF' Upon EXIT With F-10 Key)", 5, 0, 23, 0);
  DrawBox(s, 7, 3, 21, 79, 63, 0);
  PrintLines(s, MainMenuLines());
}

namespace {

// Prompts until a choice that leaves the prompt; a letter that asks again (R) runs here and
// leaves the defaults loaded.
Picked<MainMenuAction> ReadMenuLetter(Session& s, std::span<const MainMenuEntry> menu,
                                      bool& unsaved) {
  for (;;) {
    PrintAt(s, kPrompt, 19, 0, 15, 1);
    const Picked<MainMenuAction> picked = ChooseFrom(s, menu);
    if (!picked.entry || picked.entry->action.then != AfterChoice::kAskAgain) return picked;
    picked.entry->action.run(s);
    unsaved = false;
    LoadSettings(s.settings, s.workDir);
  }
}

}  // namespace

void RunMainProgram(Session& s) {
  RunMainProgram(s, MainMenuEntries());
}

void RunMainProgram(Session& s, std::span<const MainMenuEntry> menu) {
  bool unsaved = false;  // the last save failed: the table in memory is the truth
  for (;;) {
    ClearScreen(s, 15, 1);
    s.screen().border = 9;
    DrawMainMenu(s);
    if (!unsaved) LoadSettings(s.settings, s.workDir);
    const Picked<MainMenuAction> picked = ReadMenuLetter(s, menu, unsaved);
    if (picked.ending == Ending::kF1) continue;
    if (picked.ending == Ending::kF10) {
      if (SaveForExit(s, unsaved)) return;
      continue;
    }
    if (picked.entry) picked.entry->action.run(s);  // Esc runs nothing but saves
    Save(s, unsaved);
  }
}

}  // namespace tova
