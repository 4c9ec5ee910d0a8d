#include "datafiles/backup_checks.h"

#include <string>

#include "datafiles/file_services.h"
#include "datafiles/listing_view.h"
#include "screen/layout.h"
#include "screen/primitives.h"

namespace tova {
namespace {

constexpr BoxSpec kDriveErrorBox = {22, 20, 24, 60, 79, 112};
// By DriveStatus result 1, 2 and 3.
constexpr DriveLine kDriveErrors[] = {
    {23, 207, " ERROR: DRIVE ", ": -- BAD DISK: "},
    {23, 207, " ERROR: DRIVE ", ": - OPEN DOOR: "},
    {23, 207, " ERROR: DRIVE ", ": - NO SUCH DRIVE: "},
};

constexpr BoxSpec kCopyFailureBox = {22, 19, 24, 61, 79, 112};
constexpr TextLine kCopyFailure = {23, 0, 207, " COPY FAILURE - UNABLE TO COPY FILE: ", 1};

constexpr int kConfirmRow = 15;
constexpr std::string_view kDiskQuestion = "IS THE CORRECT DISK INSTALLED? (Y/N): ";
constexpr std::string_view kInstallDisk = "INSTALL CORRECT DISK - Press 'ENTER' When Ready: ";

Choice Confirm(Session& s, std::string_view text) {
  return ConfirmBox(s, text, kConfirmRow, 0);
}

}  // namespace

void PrintDriveLine(Session& s, const DriveLine& line, char drive) {
  const std::string text = std::string(line.before) + drive + std::string(line.after);
  PrintAt(s, text, line.row, 0, line.attr, line.cursorAfter);
}

char BackupDrive(Session& s) {
  std::string letter = " ";
  CurrentDrive(s, letter);
  return letter[0] == 'A' ? 'B' : 'A';
}

bool DriveCheck(Session& s, char drive) {
  const int status = DriveStatus(s, std::string(1, drive));
  if (status == 0) return true;
  DrawBox(s, kDriveErrorBox);
  PrintDriveLine(s, kDriveErrors[(status - 1) % 3], drive);
  s.screen().cursor.visible = false;
  s.console.SystemBeep();
  WaitForAnyKey(s);
  return false;
}

Disk DiskCheck(Session& s, char drive) {
  ClearScreen(s, 15, 0);
  const auto it = s.drives.directories.find(drive);
  ShowListing(s, drive, it == s.drives.directories.end() ? std::filesystem::path() : it->second);
  const Choice answer = Confirm(s, kDiskQuestion);
  if (answer.leaving()) return Disk::kLeave;
  // Enter and Esc count as yes.
  if (!answer.Is("N")) return Disk::kCorrect;
  Confirm(s, kInstallDisk);
  return Disk::kStartOver;
}

bool CopyOrReport(Session& s, std::string_view source, std::string_view destination) {
  if (CopyFile(s, source, destination) == 0) return true;
  s.console.SystemBeep();
  DrawBox(s, kCopyFailureBox);
  PrintLines(s, std::span(&kCopyFailure, 1));
  WaitForAnyKey(s);
  return false;
}

}  // namespace tova
