#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tova {

// What the script options need of the system besides the settings file.

// 0 when path is a directory this process may enter (searched with its effective ids), else
// the errno that says why not: ENOTDIR for something that is not a directory.
int DirectoryEntryError(const std::filesystem::path& path);

// The whole text to standard output or standard error, through short writes and interruptions;
// 0, or the errno of the write that failed.
int WriteStandardOutput(std::string_view text);
int WriteStandardError(std::string_view text);

// All of standard input into text, through short reads and interruptions; 0, the errno of the
// read that failed, or EFBIG once more than limit bytes have come.
int ReadStandardInput(std::string& text, size_t limit);

}  // namespace tova
