#include "settings/settings_merge.h"

namespace tova {
namespace {

Settings Trimmed(const Settings& table) {
  Settings out;
  for (int k = 1; k <= Settings::kSlots; ++k) out[k] = TrimBlanks(table[k]);
  return out;
}

// Whether the run stored a value of its own in slot k: one that neither the load nor a screen
// left untouched gave it.
bool MineChanged(const Settings& mine, const Settings& asLoaded, int k, UntouchedValue untouched) {
  const std::string value = TrimBlanks(mine[k]);
  if (value == TrimBlanks(asLoaded[k])) return false;
  return !untouched || value != TrimBlanks(untouched(k, asLoaded[k]));
}

}  // namespace

Settings MergedSettings(const Settings& mine, const Settings& asLoaded, const Settings& theirs,
                        UntouchedValue untouched) {
  Settings merged = mine;
  for (int k = 1; k <= Settings::kSlots; ++k) {
    const bool mineChanged = MineChanged(mine, asLoaded, k, untouched);
    const bool theirsChanged = theirs[k] != TrimBlanks(asLoaded[k]);
    if (theirsChanged && !mineChanged) merged[k] = theirs[k];
  }
  return merged;
}

void LoadSettings(FileSystem& files, Settings& table, SharedSettingsFile& shared,
                  const std::filesystem::path& dir) {
  LoadSettings(files, table, dir);
  shared.asLoaded = table;
}

Status SaveChangedSettings(FileSystem& files, Settings& table, SharedSettingsFile& shared,
                           const std::filesystem::path& dir) {
  Settings merged;
  const Status result = WithLockedFile(
      files, dir, shared.lockWait,
      [&](const SettingsFileLines& file, const SettingsLock& lock) {
        // An absent file gives the defaults: over them go this run's changes alone.
        const bool mergeable = file.complete() || !file.present();
        merged = mergeable ? MergedSettings(table, shared.asLoaded, SettingsFromLines(file),
                                            shared.untouched)
                           : table;
        return WriteSettingsFile(files, merged, dir, lock);
      },
      shared.onWait);
  if (!result.ok()) return result;
  table = merged;
  shared.asLoaded = Trimmed(merged);
  return result;
}

}  // namespace tova
