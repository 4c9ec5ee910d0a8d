#include "datafiles/backup_screen.h"

#include <optional>
#include <span>
#include <string>

#include "datafiles/backup_checks.h"
#include "datafiles/file_services.h"
#include "screen/layout.h"
#include "screen/letter_menu.h"
#include "screen/primitives.h"

namespace tova {
namespace {

// A screen of this function: cleared to blue, then its boxes and lines.
struct Layout {
  std::span<const BoxSpec> boxes;
  std::span<const TextLine> lines;
};

constexpr BoxSpec kMenuBoxes[] = {{2, 31, 4, 49, 63, 0}, {7, 10, 17, 70, 63, 0}};
constexpr TextLine kMenuLines[] = {
    {3, 0, 15, "BACKUP FILES"},
    {9, 0, 14, "A> - Convert 'BAK' Files To 'RAN' Data Files        "},
    {11, 0, 14, "B> - Convert 'RAN' Data Files To 'Insurance' Backups"},
    {13, 0, 14, "C> - Convert 'Insurance' Backups To 'RAN' Data Files"},
};
constexpr TextLine kMenuPrompt = {15, 0, 15, "Make Your Selection: (A/B/C): ", 1};

constexpr BoxSpec kConvertTitleBox = {2, 20, 4, 60, 63, 0};
constexpr TextLine kConvertTitle = {3, 0, 15, " CONVERT BACKUP FILES TO DATA FILES "};
constexpr BoxSpec kWarningBoxes[] = {kConvertTitleBox, {8, 3, 18, 77, 63, 0}};
constexpr TextLine kWarningLines[] = {
    kConvertTitle,
    {10, 0, 14, "This routine will completely replace your two current '*.RAN' files"},
    {11, 0, 14, "with your two '*.BAK' files  (if they are available).  This routine"},
    {12, 0, 14, "SHOULD NOT be used casually unless you have  'Insurance Backups' of"},
    {13, 0, 14, "INVOICE.RAN & CUSTOMER.RAN.  The main purpose of this routine is to"},
    {14, 0, 14, "make it easy for you to replace corrupt data files with 'Backups'. "},
    {16, 0, 15, "CONTINUE? (Y/N): ", 1},
};
constexpr BoxSpec kWorkBoxes[] = {kConvertTitleBox, {7, 15, 18, 65, 63, 0}};
constexpr TextLine kWorkLines[] = {kConvertTitle};

// Choice A, one file: what is shown for each outcome.
struct Conversion {
  std::string_view backup;
  std::string_view data;
  TextLine missing;
  TextLine unable;
  TextLine copying;
  TextLine success;
  TextLine failure;
};
constexpr Conversion kConversions[] = {
    {"CUSTOMER.BAK",
     "CUSTOMER.RAN",
     {9, 0, 15, " MISSING FILE - CUSTOMER.BAK "},
     {10, 0, 15, "UNABLE TO BACKUP CUSTOMER.RAN"},
     {9, 0, 15, "Copying CUSTOMER.BAK To CUSTOMER.RAN", 1},
     {10, 0, 14, "Successful Backup"},
     {10, 0, 207, "ERROR: UNABLE TO COPY FILE"}},
    {"INVOICE.BAK",
     "INVOICE.RAN",
     {13, 0, 15, " MISSING FILE - INVOICE.BAK "},
     {14, 0, 15, "UNABLE TO BACKUP INVOICE.RAN", 1},
     {13, 0, 15, "Copying INVOICE.BAK To INVOICE.RAN", 1},
     {14, 0, 14, "Successful Backup"},
     {14, 0, 207, "ERROR: UNABLE TO COPY FILE", 1}},
};
constexpr TextLine kPressAnyKey = {16, 0, 14, "Press Any Key To Continue...", 1};

constexpr BoxSpec kInsuranceBoxes[] = {{2, 23, 4, 57, 63, 0}, {7, 3, 19, 78, 63, 0}};
constexpr TextLine kInsuranceLines[] = {
    {3, 0, 15, "CREATE INSURANCE BACKUP FILES"},
    {9, 0, 14, "This routine will make 'Insurance' copies of BOTH of your data files."},
    {10, 0, 14, "It will allow you to copy the two files onto ONE backup disk, or copy"},
    {11, 0, 14, "each file onto a seperate backup disk.                               "},
};
constexpr TextLine kCopyThisFile = {17, 0, 15, "COPY THIS FILE? (Y/N):", 1};
constexpr TextLine kInsuranceDone[] = {
    {15, 0, 15, "COMPLETED SUCCESSFUL BACKUP OF FILES"},
    {17, 0, 15, "Press Any Key To Continue...", 1},
};

// One file of choices B and C: the data file, whose insurance copy has the same name on the
// backup drive, and the lines that name the drive.
struct DriveFile {
  std::string_view data;
  DriveLine ready;
  DriveLine insert;
  std::string OnDrive(char drive) const { return std::string(1, drive) + ":" + std::string(data); }
};

// Choice B, one file.
struct InsuranceStep {
  DriveFile file;  // its insert line is shown only for drive A
  int cursorRow;   // where the hidden cursor waits during the copy
};
constexpr InsuranceStep kInsuranceSteps[] = {
    {{"CUSTOMER.RAN",
      {13, 14, "READY TO COPY 'CUSTOMER.RAN' TO DRIVE "},
      {15, 15, "Insert CUSTOMER 'Insurance Backup' Disk Into Drive "}},
     20},
    {{"INVOICE.RAN",
      {13, 14, "READY TO COPY 'INVOICE.RAN' TO DRIVE "},
      {15, 15, "Insert INVOICE 'Insurance Backup' Disk Into Drive "}},
     21},
};

constexpr BoxSpec kRestoreBoxes[] = {{2, 22, 4, 58, 63, 0}, {7, 3, 20, 78, 63, 0}};
constexpr TextLine kRestoreLines[] = {
    {3, 0, 15, "CONVERT INSURANCE BACKUP FILES"},
    {9, 0, 14, "This routine will copy the Insurance backup files to your data files."},
    {10, 0, 14, "It will allow you to copy BOTH Insurance files, or copy either one of"},
    {11, 0, 14, "the files to CUSTOMER.RAN or INVOICE.RAN.                            "},
};
constexpr BoxSpec kRestoreDoneBox = {18, 19, 21, 62, 63, 15};
constexpr TextLine kRestoreDone[] = {
    {19, 0, 15, "BACKUPS COMPLETE - NO ERRORS DETECTED"},
    {20, 0, 15, "Press Any Key To Continue...", 1},
};

// Choice C, one file.
struct RestoreStep {
  DriveFile file;
  DriveLine question;
};
constexpr RestoreStep kRestoreSteps[] = {
    {{"CUSTOMER.RAN",
      {13, 14, "READY TO COPY 'CUSTOMER.RAN' FROM DRIVE "},
      {15, 15, "Insert Your 'Customer' Insurance Backup Disk Into Drive "}},
     {17, 15, "Copy ", ":CUSTOMER.RAN File? (Y/N): ", 1}},
    {{"INVOICE.RAN",
      {13, 14, "READY TO COPY 'INVOICE.RAN' FROM DRIVE "},
      {15, 15, "Insert Your 'Invoice'  Insurance Backup Disk Into Drive "}},
     {18, 15, "Copy ", ":INVOICE.RAN File?  (Y/N): ", 1}},
};

// How the step of one file of choices B and C ended.
enum class Step { kCopied, kDeclined, kFailed, kLeave, kStartOver };

// Clearing here leaves the text colour bright white on black, the colour of the echo.
void Draw(Session& s, const Layout& layout) {
  ClearScreen(s, 15, 1);
  s.screen().SetTextColour(15, 0);
  for (const BoxSpec& box : layout.boxes) DrawBox(s, box);
  PrintLines(s, layout.lines);
}

void Print(Session& s, const TextLine& line) {
  PrintLines(s, std::span(&line, 1));
}

void BlankRows(Session& s, int first, int last, int col, int width, int attr) {
  for (int row = first; row <= last; ++row)
    PrintAt(s, std::string(static_cast<size_t>(width), ' '), row, col, attr, 0);
}

void ConvertFile(Session& s, const Conversion& c) {
  if (FileExists(s, c.backup) == 0) {
    s.console.SystemBeep();
    Print(s, c.missing);
    Print(s, c.unable);
    return;
  }
  Print(s, c.copying);
  if (CopyFile(s, c.backup, c.data) == 0) {
    Print(s, c.success);
    return;
  }
  s.console.SystemBeep();
  Print(s, c.failure);
}

// Choice A always ends in the main menu.
Then ConvertBackups(Session& s) {
  Draw(s, {kWarningBoxes, kWarningLines});
  ShowKeyHints(s);
  if (!GetChoice(s, "YN\r").Is("Y")) return Then::kLeave;
  Draw(s, {kWorkBoxes, kWorkLines});
  for (const Conversion& c : kConversions) ConvertFile(s, c);
  Print(s, kPressAnyKey);
  WaitForAnyKey(s);
  return Then::kLeave;
}

// The question of one file of choices B and C: nothing on yes, else how the step ends.
std::optional<Step> Declined(Session& s) {
  const Choice answer = GetChoice(s, "YN");
  if (answer.leaving()) return Step::kLeave;
  if (!answer.Is("Y")) return Step::kDeclined;
  return std::nullopt;
}

Step Copied(Session& s, std::string_view from, std::string_view to) {
  return CopyOrReport(s, from, to) ? Step::kCopied : Step::kFailed;
}

void ShowInsuranceFile(Session& s, const DriveFile& file, char drive, bool first) {
  if (first) {
    Draw(s, {kInsuranceBoxes, kInsuranceLines});
  } else {
    BlankRows(s, 13, 17, 10, 60, 15);
    BlankRows(s, 20, 24, 1, 80, 31);
  }
  PrintDriveLine(s, file.ready, drive);
  if (drive == 'A') PrintDriveLine(s, file.insert, drive);
  if (first) ShowKeyHints(s);
  Print(s, kCopyThisFile);
}

Step InsureFile(Session& s, const InsuranceStep& step, char drive, bool first) {
  ShowInsuranceFile(s, step.file, drive, first);
  if (const auto no = Declined(s)) return *no;
  s.screen().cursor.row = step.cursorRow;
  s.screen().cursor.col = 1;
  s.screen().cursor.visible = false;
  if (!DriveCheck(s, drive)) return Step::kFailed;
  return Copied(s, step.file.data, step.file.OnDrive(drive));
}

// Choice B: each file after its own question, so that each may go onto its own disk.
Then InsuranceCopies(Session& s) {
  const char drive = BackupDrive(s);
  for (const InsuranceStep& step : kInsuranceSteps) {
    const Step result = InsureFile(s, step, drive, &step == &kInsuranceSteps[0]);
    if (result == Step::kLeave) return Then::kLeave;
    if (result != Step::kCopied) return Then::kMenu;
  }
  BlankRows(s, 13, 17, 10, 60, 15);
  PrintLines(s, kInsuranceDone);
  WaitForAnyKey(s);
  return Then::kMenu;
}

Step RestoreFile(Session& s, const RestoreStep& step, char drive) {
  Draw(s, {kRestoreBoxes, kRestoreLines});
  PrintDriveLine(s, step.file.ready, drive);
  PrintDriveLine(s, step.file.insert, drive);
  ShowKeyHints(s);
  PrintDriveLine(s, step.question, drive);
  if (const auto no = Declined(s)) return *no;
  if (!DriveCheck(s, drive)) return Step::kFailed;
  switch (DiskCheck(s, drive)) {
    case Disk::kLeave:
      return Step::kLeave;
    case Disk::kStartOver:
      return Step::kStartOver;
    case Disk::kCorrect:
      break;
  }
  return Copied(s, step.file.OnDrive(drive), step.file.data);
}

// Choice C: either file or both; a wrong disk starts over at the customer file.
Then Restore(Session& s) {
  for (;;) {
    const char drive = BackupDrive(s);
    Step step = Step::kDeclined;
    for (const RestoreStep& file : kRestoreSteps) {
      step = RestoreFile(s, file, drive);
      // No at the customer file goes on to the invoice file.
      if (step != Step::kCopied && step != Step::kDeclined) break;
    }
    if (step == Step::kStartOver) continue;
    if (step == Step::kLeave) return Then::kLeave;
    if (step != Step::kCopied) return Then::kMenu;  // a failure, or no at the invoice file
    DrawBox(s, kRestoreDoneBox);
    PrintLines(s, kRestoreDone);
    WaitForAnyKey(s);
    return Then::kMenu;
  }
}

constexpr BackupChoice kChoices[] = {
    {'A', ConvertBackups, SpanOf(kMenuLines[1], 'A')},
    {'B', InsuranceCopies, SpanOf(kMenuLines[2], 'B')},
    {'C', Restore, SpanOf(kMenuLines[3], 'C')},
};

}  // namespace

void BackupScreen(Session& s) {
  RunBackupMenu(s, kChoices);
}

std::span<const BackupChoice> BackupChoices() {
  return kChoices;
}

void RunBackupMenu(Session& s, std::span<const BackupChoice> choices) {
  for (;;) {
    Draw(s, {kMenuBoxes, kMenuLines});
    ShowKeyHints(s);
    Print(s, kMenuPrompt);
    // Esc counts as A: this menu does not treat it apart.
    const Picked<Then (*)(Session&)> picked = ChooseFrom(s, choices, 'A');
    if (!picked.entry || picked.entry->action(s) == Then::kLeave) return;
  }
}

}  // namespace tova
