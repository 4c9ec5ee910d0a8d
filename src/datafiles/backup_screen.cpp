/*
 * Runs the backup menu and its three choices: BAK files to data files, data files to the backup
 * drive, and back from it. The tables hold the texts and positions for each file, and the
 * functions below walk through them, customer file before invoice file. Every action returns an
 * Outcome to RunBackupMenu, which leaves on kLeave and otherwise draws the menu again. Within
 * choices B and C the first outcome that does not allow going on ends the work on the remaining
 * files.
 */
#include "datafiles/backup_screen.h"

#include <span>
#include <string>

#include "datafiles/backup_checks.h"
#include "datafiles/file_services.h"
#include "screen/layout.h"
#include "screen/letter_menu.h"
#include "screen/palette.h"
#include "screen/primitives.h"

namespace tova {
namespace {

using namespace palette;

constexpr BoxSpec kMenuBoxes[] = {{2, 31, 4, 49, kFrame, kInside},
                                  {7, 10, 17, 70, kFrame, kInside}};
// kChoices refers to entries 1 to 3 by index, so a line added before them means changing it as
// well.
constexpr TextLine kMenuLines[] = {
    {3, 0, kTitle, "BACKUP FILES"},
    {9, 0, kText, "A> - Convert 'BAK' Files To 'RAN' Data Files        "},
    {11, 0, kText, "B> - Convert 'RAN' Data Files To 'Insurance' Backups"},
    {13, 0, kText, "C> - Convert 'Insurance' Backups To 'RAN' Data Files"},
    {15, 0, kPrompt, "Make Your Selection: (A/B/C): ", 1},
};

constexpr BoxSpec kConvertTitleBox = {2, 20, 4, 60, kFrame, kInside};
constexpr TextLine kConvertTitle = {3, 0, kTitle, " CONVERT BACKUP FILES TO DATA FILES "};
constexpr BoxSpec kWarningBoxes[] = {kConvertTitleBox, {8, 3, 18, 77, kFrame, kInside}};
constexpr TextLine kWarningLines[] = {
    kConvertTitle,
    {10, 0, kText, "This routine will completely replace your two current '*.RAN' files"},
    {11, 0, kText, "with your two '*.BAK' files  (if they are available).  This routine"},
    {12, 0, kText, "SHOULD NOT be used casually unless you have  'Insurance Backups' of"},
    {13, 0, kText, "INVOICE.RAN & CUSTOMER.RAN.  The main purpose of this routine is to"},
    {14, 0, kText, "make it easy for you to replace corrupt data files with 'Backups'. "},
    {16, 0, kPrompt, "CONTINUE? (Y/N): ", 1},
};
// Repeats the title box and title of the warning, but leaves the lower box empty for the messages
// of ConvertFile.
constexpr BoxSpec kWorkBoxes[] = {kConvertTitleBox, {7, 15, 18, 65, kFrame, kInside}};
constexpr TextLine kWorkLines[] = {kConvertTitle};

// Choice A, one file: what is shown for each outcome.
struct Conversion {
  std::string_view backup;
  std::string_view data;
  // Either missing and unable are shown, or copying followed by success or failure. The two sets
  // share the same two rows, which works because one run of ConvertFile never shows both.
  TextLine missing;
  TextLine unable;
  TextLine copying;
  TextLine success;
  TextLine failure;
};
// The files use rows 9 and 10 and rows 13 and 14, so the result of the first is still on screen
// beside the second when the key is awaited.
constexpr Conversion kConversions[] = {
    {"CUSTOMER.BAK",
     "CUSTOMER.RAN",
     {9, 0, kNotice, " MISSING FILE - CUSTOMER.BAK "},
     {10, 0, kNotice, "UNABLE TO BACKUP CUSTOMER.RAN"},
     {9, 0, kNotice, "Copying CUSTOMER.BAK To CUSTOMER.RAN", 1},
     {10, 0, kText, "Successful Backup"},
     {10, 0, kFailure, "ERROR: UNABLE TO COPY FILE"}},
    {"INVOICE.BAK",
     "INVOICE.RAN",
     {13, 0, kNotice, " MISSING FILE - INVOICE.BAK "},
     {14, 0, kNotice, "UNABLE TO BACKUP INVOICE.RAN", 1},
     {13, 0, kNotice, "Copying INVOICE.BAK To INVOICE.RAN", 1},
     {14, 0, kText, "Successful Backup"},
     {14, 0, kFailure, "ERROR: UNABLE TO COPY FILE", 1}},
};
constexpr TextLine kPressAnyKey = {16, 0, kText, "Press Any Key To Continue...", 1};

constexpr BoxSpec kInsuranceBoxes[] = {{2, 23, 4, 57, kFrame, kInside},
                                       {7, 3, 19, 78, kFrame, kInside}};
constexpr TextLine kInsuranceLines[] = {
    {3, 0, kTitle, "CREATE INSURANCE BACKUP FILES"},
    {9, 0, kText, "This routine will make 'Insurance' copies of BOTH of your data files."},
    {10, 0, kText, "It will allow you to copy the two files onto ONE backup disk, or copy"},
    {11, 0, kText, "each file onto a seperate backup disk.                               "},
};
// Row 17 is the last row BlankRows clears between the two files; moving this line further down
// would leave it standing.
constexpr TextLine kCopyThisFile = {17, 0, kPrompt, "COPY THIS FILE? (Y/N):", 1};
constexpr TextLine kInsuranceDone[] = {
    {15, 0, kNotice, "COMPLETED SUCCESSFUL BACKUP OF FILES"},
    {17, 0, kPrompt, "Press Any Key To Continue...", 1},
};

// One file of choices B and C: the data file, whose insurance copy has the same name on the
// backup drive, and the lines that name the drive.
struct DriveFile {
  std::string_view data;
  DriveLine ready;
  DriveLine insert;
  // For drive B and the customer file this gives "B:CUSTOMER.RAN".
  std::string OnDrive(char drive) const { return std::string(1, drive) + ":" + std::string(data); }
};

// Choice B, one file.
struct InsuranceStep {
  DriveFile file;  // its insert line is shown only for drive A
  int cursorRow;   // where the hidden cursor waits during the copy
  bool newScreen;  // the screen is drawn afresh; otherwise the last file's lines are blanked
};
// The first entry must draw a new screen, because the second only blanks rows and counts on the
// boxes and introduction already being there.
constexpr InsuranceStep kInsuranceSteps[] = {
    {{"CUSTOMER.RAN",
      {13, kText, "READY TO COPY 'CUSTOMER.RAN' TO DRIVE "},
      {15, kNotice, "Insert CUSTOMER 'Insurance Backup' Disk Into Drive "}},
     20,
     true},
    {{"INVOICE.RAN",
      {13, kText, "READY TO COPY 'INVOICE.RAN' TO DRIVE "},
      {15, kNotice, "Insert INVOICE 'Insurance Backup' Disk Into Drive "}},
     21,
     false},
};

constexpr BoxSpec kRestoreBoxes[] = {{2, 22, 4, 58, kFrame, kInside},
                                     {7, 3, 20, 78, kFrame, kInside}};
constexpr TextLine kRestoreLines[] = {
    {3, 0, kTitle, "CONVERT INSURANCE BACKUP FILES"},
    {9, 0, kText, "This routine will copy the Insurance backup files to your data files."},
    {10, 0, kText, "It will allow you to copy BOTH Insurance files, or copy either one of"},
    {11, 0, kText, "the files to CUSTOMER.RAN or INVOICE.RAN.                            "},
};
constexpr BoxSpec kRestoreDoneBox = {18, 19, 21, 62, kFrame, kNotice};
constexpr TextLine kRestoreDone[] = {
    {19, 0, kNotice, "BACKUPS COMPLETE - NO ERRORS DETECTED"},
    {20, 0, kPrompt, "Press Any Key To Continue...", 1},
};

// Choice C, one file.
struct RestoreStep {
  DriveFile file;
  DriveLine question;
  // Set for the customer file, so that the invoice file can be restored alone. On the last file
  // there is nothing to go on to, and no ends the choice.
  bool noGoesOn;  // no to this file goes on to the next one
};
constexpr RestoreStep kRestoreSteps[] = {
    {{"CUSTOMER.RAN",
      {13, kText, "READY TO COPY 'CUSTOMER.RAN' FROM DRIVE "},
      {15, kNotice, "Insert Your 'Customer' Insurance Backup Disk Into Drive "}},
     {17, kPrompt, "Copy ", ":CUSTOMER.RAN File? (Y/N): ", 1},
     true},
    {{"INVOICE.RAN",
      {13, kText, "READY TO COPY 'INVOICE.RAN' FROM DRIVE "},
      {15, kNotice, "Insert Your 'Invoice'  Insurance Backup Disk Into Drive "}},
     {18, kPrompt, "Copy ", ":INVOICE.RAN File?  (Y/N): ", 1},
     false},
};

// Both first and last are included. Rows 13 to 17 from column 10 with width 60 blanks five rows,
// columns 10 to 69.
void BlankRows(Session& s, int first, int last, int col, int width, int attr) {
  for (int row = first; row <= last; ++row)
    PrintAt(s, std::string(static_cast<size_t>(width), ' '), row, col, attr, 0);
}

void ConvertFile(Session& s, const Conversion& c) {
  // FileExists returns 0 when the file is missing, whereas 0 from CopyFile below means success.
  if (FileExists(PlacesOf(s), c.backup) == 0) {
    s.console.SystemBeep();
    DrawLine(s, c.missing);
    DrawLine(s, c.unable);
    return;
  }
  DrawLine(s, c.copying);
  if (CopyFile(PlacesOf(s), c.backup, c.data) == 0) {
    DrawLine(s, c.success);
    return;
  }
  s.console.SystemBeep();
  DrawLine(s, c.failure);
}

// Choice A always ends in the main menu.
Outcome ConvertBackups(Session& s) {
  DrawScreen(s, {kWarningBoxes, kWarningLines});
  // Anything but Y, Enter included, leaves before a data file is touched.
  if (!GetChoice(s, kYesNoOrEnter).Is("Y")) return Outcome::kLeave;
  DrawScreen(s, {.boxes = kWorkBoxes, .lines = kWorkLines, .keyHints = false});
  // ConvertFile reports on screen and returns nothing, so a missing or failed customer file does
  // not keep the invoice file from being tried.
  for (const Conversion& c : kConversions) ConvertFile(s, c);
  DrawLine(s, kPressAnyKey);
  WaitForAnyKey(s);
  return Outcome::kLeave;
}

void ShowInsuranceFile(Session& s, const InsuranceStep& step, char drive) {
  if (step.newScreen) {
    DrawScreen(s, {kInsuranceBoxes, kInsuranceLines});
  } else {
    // Covers the ready line on row 13, the insert line on 15 and the question on 17. Without it
    // the insert line, printed for drive A only, and other old text could show through.
    BlankRows(s, 13, 17, 10, 60, kNotice);
    BlankRows(s, 20, 24, 1, 80, kHint);
  }
  PrintDriveLine(s, step.file.ready, drive);
  if (drive == 'A') PrintDriveLine(s, step.file.insert, drive);
  DrawLine(s, kCopyThisFile);
}

Outcome InsureFile(Session& s, const InsuranceStep& step, char drive) {
  ShowInsuranceFile(s, step, drive);
  // Asked before the drive is checked, so declining needs no disk in it.
  if (const Outcome o = AskToCopy(s); o != Outcome::kGoOn) return o;
  // Parks the cursor out of the way and hides it before the drive check and the copy, both of
  // which may take a while.
  s.screen().cursor.row = step.cursorRow;
  s.screen().cursor.col = 1;
  s.screen().cursor.visible = false;
  if (const Outcome o = DriveCheck(s, drive); o != Outcome::kGoOn) return o;
  return CopyOrReport(s, step.file.data, step.file.OnDrive(drive));
}

// Choice B: each file after its own question, so that each may go onto its own disk. No to
// either file ends the choice.
Outcome InsuranceCopies(Session& s) {
  // Determined once, so both files go to the same drive letter even if the user changes disks in
  // between.
  const char drive = BackupDrive(s);
  // The completion message below is reached only when both files were copied. A no to the invoice
  // file returns kDeclined, and the customer copy already made stays.
  for (const InsuranceStep& step : kInsuranceSteps)
    if (const Outcome o = InsureFile(s, step, drive); o != Outcome::kGoOn) return o;
  BlankRows(s, 13, 17, 10, 60, kNotice);
  PrintLines(s, kInsuranceDone);
  WaitForAnyKey(s);
  return Outcome::kBackToMenu;
}

// Draws the whole screen for each file, since DiskCheck replaces it with the drive's listing.
Outcome RestoreFile(Session& s, const RestoreStep& step, char drive) {
  DrawScreen(s, {kRestoreBoxes, kRestoreLines});
  PrintDriveLine(s, step.file.ready, drive);
  PrintDriveLine(s, step.file.insert, drive);
  PrintDriveLine(s, step.question, drive);
  if (const Outcome o = AskToCopy(s); o != Outcome::kGoOn) return o;
  if (const Outcome o = DriveCheck(s, drive); o != Outcome::kGoOn) return o;
  // Comes after DriveCheck, so the listing is made only from a drive that answered, and before the
  // copy, which replaces the data file with what is on the disk.
  if (const Outcome o = DiskCheck(s, drive); o != Outcome::kGoOn) return o;
  return CopyOrReport(s, step.file.OnDrive(drive), step.file.data);
}

// Choice C's files in order; goes on when the last one was copied.
Outcome RestoreFiles(Session& s, char drive) {
  for (const RestoreStep& step : kRestoreSteps) {
    const Outcome o = RestoreFile(s, step, drive);
    // No to the customer file moves on; no to the invoice file falls through to the return as
    // kDeclined, even if the customer file was copied, and then no completion box is shown.
    if (o == Outcome::kDeclined && step.noGoesOn) continue;
    if (o != Outcome::kGoOn) return o;
  }
  return Outcome::kGoOn;
}

// Choice C: either file or both; a wrong disk starts over at the customer file.
Outcome Restore(Session& s) {
  Outcome o;
  do {
    // Starting over runs through both files again: a wrong disk at the invoice step brings back
    // the customer question, even if that file was already restored. The drive is worked out anew
    // each time.
    o = RestoreFiles(s, BackupDrive(s));
  } while (o == Outcome::kStartOver);
  if (o != Outcome::kGoOn) return o;
  DrawBox(s, kRestoreDoneBox);
  PrintLines(s, kRestoreDone);
  WaitForAnyKey(s);
  return Outcome::kBackToMenu;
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

// The span refers to a constant table that lasts for the whole program, so it can be kept.
std::span<const BackupChoice> BackupChoices() {
  return kChoices;
}

// Takes the choices as a parameter, so the same loop can run with other actions than those of
// kChoices.
void RunBackupMenu(Session& s, std::span<const BackupChoice> choices) {
  for (;;) {
    // Inside the loop because each action leaves its own screen behind.
    DrawScreen(s, {kMenuBoxes, kMenuLines});
    // Esc counts as A: this menu does not treat it apart.
    const Picked<Outcome (*)(Session&)> picked = ChooseFrom(s, choices, 'A');
    // The entry is tested first, as nothing picked also leaves the menu. Of the outcomes only
    // kLeave does so; kBackToMenu and kDeclined both lead to another round.
    if (!picked.entry || picked.entry->action(s) == Outcome::kLeave) return;
  }
}

}  // namespace tova
