/*
 * Sets the given slot values over the settings file in one locked pass: the callback builds the
 * table from the lines it is handed, changes a copy and picks the kind, which settles whether
 * anything is written. The status WithLockedFile returns has the last word on that kind.
 */
#include "settings/settings_update.h"

namespace tova {

SetOutcome SetSettings(FileSystem& files, const std::filesystem::path& dir,
                       std::span<const SlotValue> values, std::chrono::milliseconds wait,
                       SetMode mode) {
  SetOutcome outcome;
  outcome.failure = WithLockedFile(files, dir, wait,
                                   [&](const SettingsFileLines& file, const SettingsLock& lock) {
                                     outcome.file = file;
                                     if (file.present() && !file.complete()) {
                                       outcome.kind = SetOutcome::Kind::kUnusable;
                                       return Status{};
                                     }
                                     outcome.before = SettingsFromLines(file);
                                     outcome.after = outcome.before;
                                     // A slot given twice keeps its last value.
                                     for (const SlotValue& v : values)
                                       outcome.after[v.slot] = v.value;
                                     // With no file, values equal to the defaults are still
                                     // written, so that the file comes to exist.
                                     if (file.present() && outcome.after == outcome.before) {
                                       outcome.kind = SetOutcome::Kind::kUnchanged;
                                       return Status{};
                                     }
                                     // Set ahead of the write; a write that fails turns it into
                                     // kFailed below.
                                     outcome.kind = SetOutcome::Kind::kWritten;
                                     if (mode == SetMode::kDryRun) return Status{};
                                     return WriteSettingsFile(files, outcome.after, dir, lock);
                                   });
  if (!outcome.failure.ok()) outcome.kind = SetOutcome::Kind::kFailed;
  return outcome;
}

}  // namespace tova
