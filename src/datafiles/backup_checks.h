#pragma once

#include <string>
#include <string_view>

#include "session/session.h"

namespace tova {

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

// True when the drive answers; otherwise shows why, sounds the system beep and waits for a
// key, and the caller goes back to the backup menu.
bool DriveCheck(Session& session, char drive);

enum class Disk { kCorrect, kStartOver, kLeave };
// Lists the backup drive on a cleared screen and asks whether it holds the right disk.
Disk DiskCheck(Session& session, char drive);

// Copies; on failure sounds the system beep, shows the copy failure box and waits for a key.
bool CopyOrReport(Session& session, std::string_view source, std::string_view destination);

}  // namespace tova
