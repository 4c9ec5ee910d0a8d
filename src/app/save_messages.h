#pragma once

#include <string>

#include "status/status.h"

namespace tova {

// The messages shown when the settings could not be written, or TOVA.CNF not deleted.
std::string SaveFailureMessage(const Status& result);
std::string ResetFailureMessage(const Status& result);

}  // namespace tova
