#include "app/main_menu.h"

#include <cerrno>

#include "app/menu_table.h"
#include "screen/click_targets.h"
#include "screen/keys.h"
#include "screen/layout.h"
#include "screen/primitives.h"
#include "session/error_reason.h"

namespace tova {
namespace {

constexpr std::string_view kPrompt = "Enter '1st LETTER' Of Your Selection: ";

constexpr TextLine kMenuLines[] = {
    {9, 7, 14, "BACKUPS -----------"},
    {9, 27, 7, "Create Or Use 'Insurance' & 'BAK' Backup Files."},
    {10, 7, 14, "CATEGORIES --------"},
    {10, 27, 7, "Rename Sales Categories On Screens & Forms."},
    {11, 7, 14, "DELETE DATA FILES -"},
    {11, 27, 7, "Completely Erase Customer Or Invoice Data Files."},
    {12, 7, 14, "LIST DEFAULTS -----"},
    {12, 27, 7, "Print A List Of Current Configured Settings."},
    {13, 7, 14, "NUMBERS -----------"},
    {13, 27, 7, "Set Starting Customer Num & Num Printed Invoices"},
    {14, 7, 14, "PRINTING ----------"},
    {14, 27, 7, "Select Methods Of Printing Invoices & Statements"},
    {15, 7, 14, "RESET -------------"},
    {15, 27, 7, "ReSet ALL Settings To Original Default Status."},
    {16, 7, 14, "SALES TAX ---------"},
    {16, 27, 7, "Set Sales Tax Percentage Rate & Tax Exemptions."},
};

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
  s.console.SystemBeep();
  ShowMessage(s, SaveFailureMessage(result));
  WaitForAnyKey(s);
  return false;
}

void Reset(Session& s) {
  ResetSettings(s.workDir);
  std::string message = " ALL SETTINGS ARE NOW RESET TO ORIGINAL DEFAULT SETTINGS: ";
  int col = 0;
  ConfirmBox(s, message, 13, col);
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
  PrintLines(s, kMenuLines);
}

// Prompts until a key other than R comes; R resets and loads the defaults in place.
static void ReadMenuKey(Session& s, bool& unsaved) {
  for (;;) {
    PrintAt(s, kPrompt, 19, 0, 15, 1);
    static const std::vector<ClickTarget> clicks = LetterLineTargets(kMenuLines);
    GetChoice(s, "BCDLNPRS", clicks);
    if (s.resultCode != 0 || s.lastKey != "R") return;
    Reset(s);
    unsaved = false;
    LoadSettings(s.settings, s.workDir);
  }
}

void RunMainProgram(Session& s) {
  bool unsaved = false;  // the last save failed: the table in memory is the truth
  for (;;) {
    ClearScreen(s, 15, 1);
    s.screen().border = 9;
    DrawMainMenu(s);
    if (!unsaved) LoadSettings(s.settings, s.workDir);
    ReadMenuKey(s, unsaved);
    if (s.resultCode == -scan::kF1) continue;
    if (s.resultCode == -scan::kF10) {
      if (SaveForExit(s, unsaved)) return;
      continue;
    }
    if (s.resultCode == 0)
      if (MenuFunction f = MenuFunctionFor(s.lastKey[0])) f(s);
    Save(s, unsaved);
  }
}

}  // namespace tova
