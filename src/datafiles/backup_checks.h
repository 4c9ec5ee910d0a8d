#pragma once

#include <string>
#include <string_view>

#include "session/session.h"

namespace tova {

// How a step of a backup choice ended.
enum class Outcome {
  kGoOn,        // done: the choice goes on to its next step
  kDeclined,    // the user said no to this file
  kBackToMenu,  // the choice is over, or a failure was shown: the backup menu follows
  kLeave,       // F1 or F10: out to the main menu
  kStartOver,   // the wrong disk: the choice starts again
};

// A centred line that names the backup drive: before + letter + after.
struct DriveLine {
  int row;
  int attr;
  std::string_view before;
  std::string_view after = ":";
  int cursorAfter = 0;
};
void PrintDriveLine(Session& session, const DriveLine& line, char drive);
std::string DriveText(const DriveLine& line, char drive);

// The backup drive: B when running from drive A, else A.
char BackupDrive(Session& session);

// The question of one file: go on after yes; kDeclined after no (or Esc).
Outcome AskToCopy(Session& session);

// Goes on when the drive answers; otherwise shows why, sounds the system beep and waits for a
// key, and the backup menu follows.
Outcome DriveCheck(Session& session, char drive);

// Lists the backup drive on a cleared screen and asks whether it holds the right disk: go on,
// start over after no, leave on F1 or F10.
Outcome DiskCheck(Session& session, char drive);

// Copies and goes on; on failure sounds the system beep, shows the copy failure box and waits
// for a key, and the backup menu follows.
Outcome CopyOrReport(Session& session, std::string_view source, std::string_view destination);

}  // namespace tova
