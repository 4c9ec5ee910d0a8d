#include "app/main_menu.h"

#include "app/menu_table.h"
#include "app/save_messages.h"
#include "screen/layout.h"
#include "screen/palette.h"
#include "screen/primitives.h"
#include "settings/settings_file.h"
#include "settings/settings_merge.h"

namespace tova {
namespace {

constexpr TextLine kMenuPrompt = {19, 0, palette::kPrompt,
                                  "Enter '1st LETTER' Of Your Selection: ", 1};

// The exit box over the menu: its three inner rows blanked, then the notice of the save.
constexpr BoxSpec kExitBox = {10, 13, 14, 70, palette::kAlertFrame, palette::kInside};
constexpr int kExitRowCol = 15;
constexpr int kExitRowWidth = 53;
constexpr int kExitNoticeRow = 12;
constexpr TextLine kSavingNotice[] = {
    {kExitNoticeRow, 16, palette::kNotice, "SAVING ALL SETTINGS TO 'TOVA.CNF' -- "},
    {kExitNoticeRow, 53, palette::kWaiting, "PLEASE STANDBY"},
};

void BlankExitRow(Session& s, int row) {
  PrintAt(s, std::string(kExitRowWidth, ' '), row, kExitRowCol, palette::kNotice, 0);
}

void DrawSavingNotice(Session& s) {
  DrawBox(s, kExitBox);
  for (int row = kExitBox.top + 1; row < kExitBox.bottom; ++row) BlankExitRow(s, row);
  PrintLines(s, kSavingNotice);
}

void DrawExitBox(Session& s) {
  DrawSavingNotice(s);
  // The main application starts with the cursor on the line below the notice, hidden.
  s.screen().cursor.row = kExitNoticeRow + 1;
  s.screen().cursor.col = 1;
  s.screen().textAttr = palette::kPlain;
}

// Saves the table; on failure tells the user and keeps the table in memory. Where the save
// is to wait for another writer, the notice of the exit save says so meanwhile.
bool Save(Session& s, bool& unsaved) {
  s.settingsFile.onWait = [&s] {
    DrawSavingNotice(s);
    s.console.Present();
  };
  Status result = SaveChangedSettings(s.files, s.settings, s.settingsFile, s.workDir);
  s.settingsFile.onWait = nullptr;
  unsaved = !result.ok();
  if (result.ok()) return true;
  WarnAndWait(s, Warning::kSystemBeep, SaveFailureMessage(result));
  return false;
}

// Asked in the exit box when the exit save failed, so that a disk that stays full does not
// keep the user in the program.
constexpr std::string_view kLeaveUnsaved = "EXIT WITHOUT SAVING? (Y/N): ";

// The exit save failed: with the reason shown below the exit box, the box asks whether to
// leave all the same. Only Y leaves; every other answer goes back to the menu.
bool LeaveUnsaved(Session& s, const Status& result) {
  Warn(s, Warning::kSystemBeep, SaveFailureMessage(result));
  BlankExitRow(s, kExitNoticeRow);
  s.screen().textAttr = palette::kEcho;  // the echo of the answer
  PrintAt(s, kLeaveUnsaved, kExitNoticeRow, 0, palette::kPrompt, 1);
  const bool leave = GetChoice(s, "YN").Is("Y");
  s.screen().textAttr = palette::kPlain;
  return leave;
}

// The exit box over the menu, then the final save. True when the program is to end: saved is
// whether the table went to TOVA.CNF.
bool SaveForExit(Session& s, bool& unsaved, bool& saved) {
  DrawExitBox(s);
  s.console.Present();  // the user sees the notice while the file is written
  const Status result = SaveChangedSettings(s.files, s.settings, s.settingsFile, s.workDir);
  unsaved = !result.ok();
  saved = result.ok();
  return saved || LeaveUnsaved(s, result);
}

// Prompts until a choice that leaves the prompt; a letter that asks again (R) runs here, and
// whatever table it leaves (the defaults after a reset) is the table.
Picked<MainMenuAction> ReadMenuLetter(Session& s, std::span<const MainMenuEntry> menu) {
  for (;;) {
    DrawLine(s, kMenuPrompt);
    const Picked<MainMenuAction> picked = ChooseFrom(s, menu);
    if (!picked.entry || picked.entry->action.then != AfterChoice::kAskAgain) return picked;
    picked.entry->action.run(s);
  }
}

}  // namespace

bool RunMainProgram(Session& s, std::span<const MainMenuEntry> menu) {
  bool unsaved = false;  // the last save failed: the table in memory is the truth
  for (;;) {
    DrawScreen(s, MainMenuLayout());
    if (!unsaved) LoadSettings(s.files, s.settings, s.settingsFile, s.workDir);
    const Picked<MainMenuAction> picked = ReadMenuLetter(s, menu);
    if (picked.ending == Ending::kF1) continue;
    if (picked.ending == Ending::kF10) {
      bool saved = false;
      if (SaveForExit(s, unsaved, saved)) return saved;
      continue;
    }
    if (picked.entry) picked.entry->action.run(s);  // Esc runs nothing but saves
    Save(s, unsaved);
  }
}

}  // namespace tova
