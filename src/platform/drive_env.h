#pragma once

#include <functional>

#include "session/services.h"

namespace tova {

// Looks up an environment variable: its value, or nullptr when it is not set.
using EnvironmentLookup = std::function<const char*(const char*)>;

// The drive letters A to Z that TOVA_DRIVE_<letter> maps to a directory (for example
// TOVA_DRIVE_A=/media/usb0). An empty value maps nothing; a relative one is taken from the
// directory the program was started in.
DriveMap DriveMapFromEnvironment(const EnvironmentLookup& lookup);

}  // namespace tova
