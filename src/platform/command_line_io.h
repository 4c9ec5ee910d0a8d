#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "status/status.h"

namespace tova {

// What the script options need of the system besides the settings file.

// The system's own words for one of the program's failure codes, as the script options'
// messages give them ("No such file or directory").
std::string ErrorText(int code);

// Done when path is a directory this process may enter (searched with its effective ids), else
// why not: kNotADirectory for something that is not a directory.
Status DirectoryEntryError(const std::filesystem::path& path);

// The whole text to standard output or standard error, through short writes and interruptions.
Status WriteStandardOutput(std::string_view text);
Status WriteStandardError(std::string_view text);

// All of standard input into text, through short reads and interruptions; the failure of the
// read, or kFileTooLarge once more than limit bytes have come.
Status ReadStandardInput(std::string& text, size_t limit);

}  // namespace tova
