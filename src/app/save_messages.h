#pragma once

#include <string>

#include "settings/settings_file.h"

namespace tova {

// The messages shown when the settings could not be written, or TOVA.CNF not deleted.
std::string SaveFailureMessage(const SaveResult& result);
std::string ResetFailureMessage(const SaveResult& result);

}  // namespace tova
