#include "settings/settings_merge.h"

namespace tova {
namespace {

Settings Trimmed(const Settings& table) {
  Settings out;
  for (int k = 1; k <= Settings::kSlots; ++k) out[k] = TrimBlanks(table[k]);
  return out;
}

}  // namespace

Settings MergedSettings(const Settings& mine, const Settings& asLoaded, const Settings& theirs) {
  Settings merged = mine;
  for (int k = 1; k <= Settings::kSlots; ++k) {
    const bool mineChanged = TrimBlanks(mine[k]) != TrimBlanks(asLoaded[k]);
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
      files, dir, shared.lockWait, [&](const SettingsFileLines& file, const SettingsLock& lock) {
        merged = file.complete() ? MergedSettings(table, shared.asLoaded, SettingsFromLines(file))
                                 : table;
        return WriteSettingsFile(files, merged, dir, lock);
      });
  if (!result.ok()) return result;
  table = merged;
  shared.asLoaded = Trimmed(merged);
  return result;
}

}  // namespace tova
