/*
 * Holds the main menu as data: the boxes and text lines to draw, and a table that ties each letter
 * to the function it runs and to a span built from that letter's two text lines. Spans and drawing
 * share one line table, so moving a text line moves its span too. The reset behind R is the one
 * function here that does work itself. Its entry alone asks for kAskAgain, so it must leave both
 * the screen and the loaded settings ready for use.
 */
#include "app/menu_table.h"

#include "app/save_messages.h"
#include "app/settings_list.h"
#include "datafiles/backup_screen.h"
#include "datafiles/deletion_screen.h"
#include "editors/categories_screen.h"
#include "editors/numbers_screen.h"
#include "editors/printing_menu.h"
#include "editors/sales_tax_screen.h"
#include "screen/palette.h"
#include "screen/primitives.h"
#include "settings/settings_file.h"

namespace tova {
namespace {

using namespace palette;

constexpr BoxSpec kBoxes[] = {{1, 7, 3, 73, kFrame, kPanel}, {7, 3, 21, 79, kFrame, kInside}};
// The title, the note, then two lines a letter, in the order of the letters.
constexpr int kFirstLetterLine = 2;
constexpr TextLine kLines[] = {
    {2, 0, kPanel, " C O N F I G U R E   T O V A - F E L D M A R K   Version 6.4 "},
    {5, 0, kNote, "(Changes Are Saved In 'TOVA.CNF' Upon EXIT With F-10 Key)"},
    {9, 7, kText, "BACKUPS -----------"},
    {9, 27, kLabel, "Create Or Use 'Insurance' & 'BAK' Backup Files."},
    {10, 7, kText, "CATEGORIES --------"},
    {10, 27, kLabel, "Rename Sales Categories On Screens & Forms."},
    {11, 7, kText, "DELETE DATA FILES -"},
    {11, 27, kLabel, "Completely Erase Customer Or Invoice Data Files."},
    {12, 7, kText, "LIST DEFAULTS -----"},
    {12, 27, kLabel, "Print A List Of Current Configured Settings."},
    {13, 7, kText, "NUMBERS -----------"},
    {13, 27, kLabel, "Set Starting Customer Num & Num Printed Invoices"},
    {14, 7, kText, "PRINTING ----------"},
    {14, 27, kLabel, "Select Methods Of Printing Invoices & Statements"},
    {15, 7, kText, "RESET -------------"},
    {15, 27, kLabel, "ReSet ALL Settings To Original Default Status."},
    {16, 7, kText, "SALES TAX ---------"},
    {16, 27, kLabel, "Set Sales Tax Percentage Rate & Tax Exemptions."},
};

// n counts the letters from 0, two lines each after the title and the note: D has n = 2 and takes
// kLines[6] and kLines[7], the pair on row 11. A letter inserted in kLines shifts the n of every
// later entry. An n past the end does not compile, because kEntries is constexpr.
constexpr ScreenSpan LineOf(int n, char letter) {
  return SpanOf(kLines[kFirstLetterLine + 2 * n], kLines[kFirstLetterLine + 2 * n + 1], letter);
}

// clang-format off
constexpr MainMenuEntry kEntries[] = {
    {'B', {BackupScreen}, LineOf(0, 'B')},
    {'C', {CategoriesScreen}, LineOf(1, 'C')},
    {'D', {DeletionScreen}, LineOf(2, 'D')},
    {'L', {PrintSettingsList}, LineOf(3, 'L')},
    {'N', {NumbersScreen}, LineOf(4, 'N')},
    {'P', {PrintingMenu}, LineOf(5, 'P')},
    {'R', {ResetToDefaults, AfterChoice::kAskAgain}, LineOf(6, 'R')},
    {'S', {SalesTaxScreen}, LineOf(7, 'S')},
};
// clang-format on

}  // namespace

ScreenLayout MainMenuLayout() {
  return {.boxes = kBoxes, .lines = kLines, .border = palette::kMenuBorder};
}

std::span<const MainMenuEntry> MainMenuEntries() {
  return kEntries;
}

void ResetToDefaults(Session& s) {
  // The file goes first, before the settings in memory are touched, so a failure can simply
  // return.
  const Status result = ResetSettings(s.files, s.workDir, s.settingsFile.lockWait);
  if (!result.ok()) {
    // Nothing has changed, the file and the table stay; the menu comes back as it was.
    const MessageSpot& box = kMessageBox;
    // The menu is not redrawn after this function, so the cells under the message box are kept
    // here and put back once the warning has been answered.
    std::vector<Cell> under;
    SaveRect(s.screen(), under, box.top, box.left, box.bottom, box.right);
    WarnAndWait(s, Warning::kSystemBeep, ResetFailureMessage(result));
    RestoreRect(s.screen(), under, box.top, box.left, box.bottom, box.right);
    return;
  }
  // Only informs: the file is gone already, and N does not bring it back.
  ConfirmBox(s, " ALL SETTINGS ARE NOW RESET TO ORIGINAL DEFAULT SETTINGS: ", 13, 0);
  // With the file gone, this load replaces the old values still in memory with the defaults.
  LoadSettings(s.files, s.settings, s.settingsFile, s.workDir);
}

}  // namespace tova
