#include "datafiles/deletion_screen.h"

#include <string>

#include "datafiles/file_services.h"
#include "screen/layout.h"
#include "screen/letter_menu.h"
#include "screen/palette.h"
#include "screen/primitives.h"

namespace tova {
namespace {

using namespace palette;

constexpr BoxSpec kBoxes[] = {{2, 26, 4, 54, kAlertFrame, kInside},
                              {6, 5, 21, 76, kAlertFrame, kInside}};
// Both pages: the two red boxes, the title, the page's lines.
constexpr TextLine kWarningLines[] = {
    {3, 0, kTitle, " DELETION OF DATA FILES "},
    {8, 0, kText, "This Routine should be used with EXTREME CAUTION, as careless use"},
    {9, 0, kText, "can result in a complete loss of either (or both) of your Invoice"},
    {10, 0, kText, "or Customer Data files.                                          "},
    {12, 0, kText, "Only use this routine if you have current 'BACKUP COPIES' of the "},
    {13, 0, kText, "Data file you are going to erase with this routine.              "},
    {15, 0, kText, "This routine is used to 'Clear Out' all of the old file records, "},
    {16, 0, kText, "and begin entering new records into a brand new and empty file.  "},
    {17, 0, kText, "Once Erased, the old file will be gone forever.                  "},
};
constexpr TextLine kWarningPrompt = {19, 0, kPrompt, "Continue or Quit? (C/Q): ", 1};

constexpr TextLine kSelectionLines[] = {
    {3, 0, kTitle, " DELETION OF DATA FILES "},
    {8, 0, kText, "CUSTOMER FILE - Erase, Delete & Over-Write CUSTOMER.RAN File"},
    {10, 0, kText, "INVOICE FILE -- Erase, Delete & Over-Write INVOICE.RAN File "},
    {12, 0, kText, "QUIT ROUTINE -- Don't Erase Anything - Just Leave Quietly   "},
};
// The file a letter erases; Q erases none.
constexpr MenuEntry<std::string_view> kFiles[] = {
    {'C', "CUSTOMER.RAN", SpanOf(kSelectionLines[1], 'C')},
    {'I', "INVOICE.RAN", SpanOf(kSelectionLines[2], 'I')},
    {'Q', "", SpanOf(kSelectionLines[3], 'Q')},
};
constexpr MenuEntry<bool> kGoOn[] = {{'C', true}, {'Q', false}};

constexpr TextLine kSelectionPrompt = {14, 0, 15,
                                       "Enter 1st LETTER Of Your Selection (C/I/Q): ", 1};

constexpr TextLine kLastChance = {16, 0, kNote, "(Last Chance To Change Your Mind)"};
constexpr int kQuestionRow = 18;

// Three short high tones and one longer low one, about a second in all.
struct Tone {
  int hz;
  int ticks;
};
constexpr Tone kWarningTones[] = {{200, 3}, {0, 1}, {200, 3}, {0, 1}, {200, 3}, {0, 1}, {150, 6}};

constexpr std::string_view kNoSuchFile = " NOT DELETED - NO SUCH FILE ";
constexpr std::string_view kDeleted = " FILE DELETED - GONE FOREVER ";
// The system would have said nothing here; a file the user believes gone must not stay
// in silence.
constexpr std::string_view kNotErased = " NOT DELETED - FILE COULD NOT BE ERASED ";

// Esc, F1 and F10 leave at every question of this screen: no entry is picked.
template <class Action>
const MenuEntry<Action>* Ask(Session& s, const TextLine& prompt,
                             std::span<const MenuEntry<Action>> entries) {
  Beep(s);
  DrawLine(s, prompt);
  return ChooseFrom(s, entries).entry;
}

}  // namespace

void ReportDeletion(Session& s, int result) {
  if (result == 0)
    WarnAndWait(s, Warning::kNone, kDeleted);
  else
    WarnAndWait(s, Warning::kBeep, kNotErased);
}

void DeletionScreen(Session& s) {
  DrawScreen(s, {.boxes = kBoxes, .lines = kWarningLines, .echo = palette::kMenuEcho});
  const auto* goOn = Ask<bool>(s, kWarningPrompt, kGoOn);
  if (!goOn || !goOn->action) return;

  DrawScreen(s, {kBoxes, kSelectionLines});
  const auto* chosen = Ask<std::string_view>(s, kSelectionPrompt, kFiles);
  if (!chosen || chosen->action.empty()) return;
  const std::string file(chosen->action);

  for (const Tone& t : kWarningTones) s.console.Tone(t.hz, t.ticks);
  DrawLine(s, kLastChance);
  PrintAt(s, "DELETE '" + file + "' FILE --- ARE YOU SURE? (Y/N): ", kQuestionRow, 0, kPrompt, 1);
  // Keys typed during the tones were not typed at this question: only a key pressed once it
  // can be read answers it.
  s.console.DiscardPendingKeys();
  if (!GetChoice(s, "YN").Is("Y")) return;

  if (FileExists(PlacesOf(s), file) == 0) {
    WarnAndWait(s, Warning::kBeep, kNoSuchFile);
    return;
  }
  ReportDeletion(s, DeleteFile(PlacesOf(s), file));
}

}  // namespace tova
