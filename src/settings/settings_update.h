#pragma once

#include <chrono>
#include <filesystem>
#include <span>
#include <string>

#include "settings/settings_file.h"

namespace tova {

// A value for a slot, as it is to be stored.
struct SlotValue {
  int slot;
  std::string value;
};

// What setting values over the file came to.
struct SetOutcome {
  enum class Kind {
    kWritten,    // the file holds the values now
    kUnchanged,  // it held them already, and was not touched
    kUnusable,   // another version or lines missing: nothing is taken from it, nothing written
    kFailed,     // the lock, the read or the write failed: failure says which
  };
  Kind kind = Kind::kFailed;
  Status failure;
  SettingsFileLines file;  // as it was found
  Settings before;         // the table the file gave, and with the values set
  Settings after;
};

// Sets the values over dir/TOVA.CNF as it stands, reading, changing and writing it under the
// writers' lock, so that every other setting stays as the file has it at that moment. An
// absent file gets the defaults plus the values. A file that would not be used as it is is
// refused rather than replaced: it may be a newer program's. A dry run does all of it but the
// write: kWritten then says the file would be written.
enum class SetMode { kWrite, kDryRun };
SetOutcome SetSettings(FileSystem& files, const std::filesystem::path& dir,
                       std::span<const SlotValue> values,
                       std::chrono::milliseconds wait = kSettingsLockWait,
                       SetMode mode = SetMode::kWrite);

}  // namespace tova
