#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_system.h"
#include "settings/settings.h"
#include "settings/settings_lock.h"
#include "status/status.h"

namespace tova {

// The lines of dir/TOVA.CNF as they stand, without their line ends, or why they could not be
// read. A missing name, or one that is not an ordinary file, counts as absent; one that is
// there but cannot be read (no permission, a failing disk) is unreadable, and no writer ever
// replaces or deletes it. Reading changes nothing.
struct SettingsFileLines {
  Status failure;           // ok when the file was read
  bool unreadable = false;  // it failed, yet a file stands there
  std::vector<std::string> lines;
  bool present() const { return failure.ok(); }
  bool current() const { return present() && !lines.empty() && lines[0] == kVersionLine; }
  // Current, with a line for every slot: its values can be taken as they are.
  bool complete() const {
    return current() && lines.size() >= static_cast<size_t>(Settings::kSlots) + 1;
  }
};
SettingsFileLines ReadSettingsLines(FileSystem& files, const std::filesystem::path& dir);

// The table the utility would work with after a load of that file: the file's values when it
// is current, else the defaults; nothing is deleted.
Settings SettingsFromLines(const SettingsFileLines& file);

// Fills all 46 slots from dir/TOVA.CNF when it can be read and its first line is the version
// line; otherwise from the defaults. A file of another version is deleted (under the writers'
// lock, after reading it again) unless it is write-protected. Values are trimmed of leading and
// trailing blanks (byte 32 only). Missing slot lines keep their defaults. A name that is not an
// ordinary file (FIFO, device, socket, directory) counts as absent and is never waited on; no more
// than the first MiB of the file is read.
void LoadSettings(FileSystem& files, Settings& settings, const std::filesystem::path& dir);

// Runs step with the writers' lock held, on the file as it stands once the lock is taken.
// Without running it, fails with kSettingsInUse when another writer kept the lock for the
// whole wait, and with the file's failure when it is there but cannot be read. Where nothing
// could be locked and no file stood there, a step whose write finds that another writer
// published the first file meanwhile (kExists) runs again, on that file and under its lock.
// onWait is called once where another writer is to be waited for.
using LockedStep = std::function<Status(const SettingsFileLines& file, const SettingsLock& lock)>;
Status WithLockedFile(FileSystem& files, const std::filesystem::path& dir,
                      std::chrono::milliseconds wait, const LockedStep& step,
                      const std::function<void()>& onWait = {});

// Writes the version line and the 46 slots, each ending in CR LF, exactly as held. The old
// file is replaced only by a complete, flushed new one; on failure it is left as it was.
// WriteSettingsFile is the write alone, for a step that holds the lock.
Status SaveSettings(FileSystem& files, const Settings& settings, const std::filesystem::path& dir,
                    std::chrono::milliseconds wait = kSettingsLockWait);
Status WriteSettingsFile(FileSystem& files, const Settings& settings,
                         const std::filesystem::path& dir, const SettingsLock& lock);

// Deletes dir/TOVA.CNF, so that the next load yields the defaults; a file that is not there is
// no failure. When it cannot be deleted (its directory closed, the file immutable,
// write-protected or unreadable) it stays as it was and the failure is returned.
Status ResetSettings(FileSystem& files, const std::filesystem::path& dir,
                     std::chrono::milliseconds wait = kSettingsLockWait);

// The text without its leading and trailing blanks (byte 32 only), as every value is loaded.
std::string TrimBlanks(std::string_view text);

// The exact bytes SaveSettings writes.
std::string SettingsFileBytes(const Settings& settings);

}  // namespace tova
