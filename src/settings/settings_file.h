#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "session/error_reason.h"
#include "settings/settings.h"

namespace tova {

inline constexpr const char* kSettingsFileName = "TOVA.CNF";

// What a save or a reset reports: ok, or the errno of the step that failed.
using SaveResult = OperationFailure;

// The lines of dir/TOVA.CNF as they stand, without their line ends; error is the errno that
// kept it from being read (it then counts as absent). Reading changes nothing.
struct SettingsFileLines {
  int error = 0;
  std::vector<std::string> lines;
  bool present() const { return error == 0; }
  bool current() const { return present() && !lines.empty() && lines[0] == kVersionLine; }
};
SettingsFileLines ReadSettingsLines(const std::filesystem::path& dir);

// The table the utility would work with after a load of that file: the file's values when it
// is current, else the defaults; nothing is deleted.
Settings SettingsFromLines(const SettingsFileLines& file);

// Fills all 46 slots from dir/TOVA.CNF when it can be read and its first line is the version
// line; otherwise from the defaults. A file of another version is deleted. Values are trimmed
// of leading and trailing blanks (byte 32 only). Missing slot lines keep their defaults. A name
// that is not an ordinary file (FIFO, device, socket, directory) counts as absent and is never
// waited on; no more than the first MiB of the file is read.
void LoadSettings(Settings& settings, const std::filesystem::path& dir);

// Writes the version line and the 46 slots, each ending in CR LF, exactly as held. The old
// file is replaced only by a complete, flushed new one; on failure it is left as it was.
SaveResult SaveSettings(const Settings& settings, const std::filesystem::path& dir);

// Deletes dir/TOVA.CNF, so that the next load yields the defaults; a file that is not there is
// no failure. When it cannot be deleted (its directory closed, the file immutable or
// write-protected) it stays as it was and the failure is returned.
SaveResult ResetSettings(const std::filesystem::path& dir);

// The text without its leading and trailing blanks (byte 32 only), as every value is loaded.
std::string TrimBlanks(std::string_view text);

// The exact bytes SaveSettings writes.
std::string SettingsFileBytes(const Settings& settings);

}  // namespace tova
