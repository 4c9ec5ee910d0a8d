#pragma once

#include <filesystem>
#include <string_view>

#include "status/status.h"

namespace tova {

// What the script options need of the system besides the settings file.

// Done when path is a directory this process may enter (searched with its effective ids), else
// why not: kNotADirectory for something that is not a directory.
Status DirectoryEntryError(const std::filesystem::path& path);

// The whole text to standard output or standard error, through short writes and interruptions.
Status WriteStandardOutput(std::string_view text);
Status WriteStandardError(std::string_view text);

}  // namespace tova
