#include "app/save_messages.h"

#include "session/error_reason.h"
#include "settings/settings_lock.h"
#include "status/error_code.h"

namespace tova {
namespace {

// What a missing file or directory means to a save. Kept short: the message box holds 42.
constexpr ErrorReason kSaveReasons[] = {
    {err::kNoEntry, "DIRECTORY IS GONE"},
    {err::kNotADirectory, "DIRECTORY IS GONE"},
    {kSettingsInUse, "FILE IN USE"},
};

}  // namespace

std::string SaveFailureMessage(const Status& result) {
  return " SETTINGS NOT SAVED - " + FailureWords(result, kSaveReasons) + " ";
}

std::string ResetFailureMessage(const Status& result) {
  return " SETTINGS NOT RESET - " + FailureWords(result, kSaveReasons) + " ";
}

}  // namespace tova
