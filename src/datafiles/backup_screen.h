#pragma once

#include "session/session.h"

namespace tova {

// Letter B of the main menu: replaces the data files by their .BAK files (A), writes
// insurance copies to the backup drive (B) or restores them (C).
void BackupScreen(Session& session);

}  // namespace tova
