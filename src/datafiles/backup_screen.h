#pragma once

#include <span>

#include "screen/letter_menu.h"
#include "session/session.h"

namespace tova {

// Letter B of the main menu: replaces the data files by their .BAK files (A), writes
// insurance copies to the backup drive (B) or restores them (C).
void BackupScreen(Session& session);

// Where a choice of the backup menu leads: back to that menu, or out to the main menu.
enum class Then { kMenu, kLeave };
using BackupChoice = MenuEntry<Then (*)(Session&)>;
// The menu over another table of letters (a test's), and its own letters.
void RunBackupMenu(Session& session, std::span<const BackupChoice> choices);
std::span<const BackupChoice> BackupChoices();

}  // namespace tova
