#include "settings/settings_update.h"

namespace tova {

SetOutcome SetSettings(FileSystem& files, const std::filesystem::path& dir,
                       std::span<const SlotValue> values, std::chrono::milliseconds wait) {
  SetOutcome outcome;
  outcome.failure = WithLockedFile(files, dir, wait,
                                   [&](const SettingsFileLines& file, const SettingsLock& lock) {
                                     outcome.file = file;
                                     if (file.present() && !file.complete()) {
                                       outcome.kind = SetOutcome::Kind::kUnusable;
                                       return Status{};
                                     }
                                     const Settings before = SettingsFromLines(file);
                                     Settings after = before;
                                     for (const SlotValue& v : values) after[v.slot] = v.value;
                                     if (file.present() && after == before) {
                                       outcome.kind = SetOutcome::Kind::kUnchanged;
                                       return Status{};
                                     }
                                     outcome.kind = SetOutcome::Kind::kWritten;
                                     return WriteSettingsFile(files, after, dir, lock);
                                   });
  if (!outcome.failure.ok()) outcome.kind = SetOutcome::Kind::kFailed;
  return outcome;
}

}  // namespace tova
