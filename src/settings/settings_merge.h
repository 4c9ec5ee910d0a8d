#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "settings/settings.h"
#include "settings/settings_file.h"
#include "settings/settings_lock.h"

namespace tova {

// What a run of the screens knows of TOVA.CNF besides its own table: the table as the file
// gave it at the run's last load or save. Where the run's table differs from it, the run has
// changed the setting; every other setting is left as other writers (another screen, a
// script) have set it since. Also how long a save waits for another writer.
//
// A screen may store a loaded value other than it stands without the user typing anything (a
// value cut to its field when shown): untouched gives that value for a slot, so that what a
// screen did on its own is no change of the run's. Null where nothing does.
using UntouchedValue = std::string (*)(int slot, std::string_view loaded);
struct SharedSettingsFile {
  Settings asLoaded;  // as a load gives it: every value trimmed
  std::chrono::milliseconds lockWait = kSettingsLockWait;
  UntouchedValue untouched = nullptr;
  // Called once when a save finds another writer at work and is about to wait for it.
  std::function<void()> onWait;
};

// The table to write over theirs (the file as it is now): where mine has changed a setting
// since asLoaded, mine's value; where only theirs has, theirs; where neither has, mine's value
// as it stands, the padding an editor gave it included. Blanks at either end do not make a
// change: the next load drops them; nor does the value a screen stores for an untouched one.
Settings MergedSettings(const Settings& mine, const Settings& asLoaded, const Settings& theirs,
                        UntouchedValue untouched = nullptr);

// LoadSettings, keeping what was loaded as the base of the next save.
void LoadSettings(FileSystem& files, Settings& table, SharedSettingsFile& shared,
                  const std::filesystem::path& dir);

// Saves the settings the table has changed since the last load or save over the file as it is
// at this moment, read again under the writers' lock; the rest is kept as the file has it.
// Where the file is absent (another run reset the settings) the changes go over the
// defaults; where it would not be used as it is (another version, lines missing) nothing is
// taken from it and the whole table is written. On success the table is the merged one
// and shared follows it; on failure both stay as they were.
Status SaveChangedSettings(FileSystem& files, Settings& table, SharedSettingsFile& shared,
                           const std::filesystem::path& dir);

}  // namespace tova
