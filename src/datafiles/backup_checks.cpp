/*
 * Gives the backup screen its shared steps: naming the backup drive, asking, checking drive and
 * disk, and copying. The steps that can stop a backup return an Outcome, where kGoOn lets the
 * caller proceed and anything else is handed up towards the menu loop. Failures are shown to the
 * user here, so the caller only has to pass the outcome on.
 */
#include "datafiles/backup_checks.h"

#include <string>

#include "datafiles/file_services.h"
#include "datafiles/listing_view.h"
#include "screen/layout.h"
#include "screen/palette.h"
#include "screen/primitives.h"

namespace tova {
namespace {

using namespace palette;

constexpr MessageSpot kDriveErrorBox = {22, 20, 24, 60, 23, kFailure, 0};
// By DriveStatus result 1, 2 and 3.
constexpr DriveLine kDriveErrors[] = {
    {23, kFailure, " ERROR: DRIVE ", ": -- BAD DISK: "},
    {23, kFailure, " ERROR: DRIVE ", ": - OPEN DOOR: "},
    {23, kFailure, " ERROR: DRIVE ", ": - NO SUCH DRIVE: "},
};

constexpr MessageSpot kCopyFailureBox = {22, 19, 24, 61, 23, kFailure, 1};
constexpr std::string_view kCopyFailure = " COPY FAILURE - UNABLE TO COPY FILE: ";

constexpr int kConfirmRow = 15;
constexpr std::string_view kDiskQuestion = "IS THE CORRECT DISK INSTALLED? (Y/N): ";
constexpr std::string_view kInstallDisk = "INSTALL CORRECT DISK - Press 'ENTER' When Ready: ";

Choice Confirm(Session& s, std::string_view text) {
  return ConfirmBox(s, text, kConfirmRow, 0);
}

}  // namespace

// The colon after the letter belongs to line.after: drive B with the first error line gives "
// ERROR: DRIVE B: -- BAD DISK: ".
std::string DriveText(const DriveLine& line, char drive) {
  return std::string(line.before) + drive + std::string(line.after);
}

void PrintDriveLine(Session& s, const DriveLine& line, char drive) {
  PrintAt(s, DriveText(line, drive), line.row, 0, line.attr, line.cursorAfter);
}

char BackupDrive(Session& s) {
  // Starts as one blank, so if no letter is filled in, the result is A.
  std::string letter = " ";
  CurrentDrive(PlacesOf(s), letter);
  return letter[0] == 'A' ? 'B' : 'A';
}

Outcome AskToCopy(Session& s) {
  const Choice answer = GetChoice(s, "YN");
  if (answer.leaving()) return Outcome::kLeave;
  return answer.Is("Y") ? Outcome::kGoOn : Outcome::kDeclined;
}

Outcome DriveCheck(Session& s, char drive) {
  const int status = DriveStatus(PlacesOf(s), std::string(1, drive));
  // Statuses 1 to 3 pick entries 0 to 2 below; the remainder keeps a higher status within the
  // table, 4 falling back to entry 0.
  if (status == 0) return Outcome::kGoOn;
  // The box first, with the cursor hidden, then the beep.
  WarnAndWait(s, Warning::kSystemBeep, DriveText(kDriveErrors[(status - 1) % 3], drive),
              kDriveErrorBox, SoundAt::kOverBox);
  return Outcome::kBackToMenu;
}

Outcome DiskCheck(Session& s, char drive) {
  DrawScreen(s, {.keyHints = false, .cleared = palette::kListing});
  // Looked up with find so that a drive without a directory adds no entry to the map; the listing
  // then gets an empty path.
  const auto it = s.drives.directories.find(drive);
  ShowListing(s, drive, it == s.drives.directories.end() ? std::filesystem::path() : it->second);
  const Choice answer = Confirm(s, kDiskQuestion);
  if (answer.leaving()) return Outcome::kLeave;
  // Enter and Esc count as yes.
  if (!answer.Is("N")) return Outcome::kGoOn;
  // The answer is not looked at: after the prompt the caller starts over in any case.
  Confirm(s, kInstallDisk);
  return Outcome::kStartOver;
}

Outcome CopyOrReport(Session& s, std::string_view source, std::string_view destination) {
  if (CopyFile(PlacesOf(s), source, destination) == 0) return Outcome::kGoOn;
  WarnAndWait(s, Warning::kSystemBeep, kCopyFailure, kCopyFailureBox);
  return Outcome::kBackToMenu;
}

}  // namespace tova
