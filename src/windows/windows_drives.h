#pragma once

#include "platform/drive_env.h"

namespace tova {

// Windows' own drive letters: A: and B: are the drives of those letters unless
// TOVA_DRIVE_A/TOVA_DRIVE_B name another directory; TOVA_DRIVE_<letter> maps any other letter.
DriveMap WindowsDriveMap(const EnvironmentLookup& lookup);

}  // namespace tova
