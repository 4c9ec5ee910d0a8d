#pragma once

#include <span>

#include "datafiles/backup_checks.h"
#include "screen/letter_menu.h"
#include "session/session.h"

namespace tova {

// Letter B of the main menu: replaces the data files by their .BAK files (A), writes
// insurance copies to the backup drive (B) or restores them (C).
void BackupScreen(Session& session);

// A choice of the backup menu runs its steps and ends in an Outcome: kLeave goes out to the
// main menu, every other one back to the backup menu.
using BackupChoice = MenuEntry<Outcome (*)(Session&)>;
// The menu over another table of letters (a test's), and its own letters.
void RunBackupMenu(Session& session, std::span<const BackupChoice> choices);
std::span<const BackupChoice> BackupChoices();

}  // namespace tova
