#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tova {

// One name of a directory listing, as a system's own directory calls describe it.
struct ListedEntry {
  std::string name;  // UTF-8
  bool directory = false;
  std::uint64_t size = 0;
  // When it was last written, in local time.
  int year = 1980, month = 1, day = 1, hour = 0, minute = 0;
};

// The listing of a drive's directory where the system has no listing program to run: a line
// for each entry, by name, folders marked, sizes with thousands marks, and the count and the
// bytes of the files at the end. UTF-8, lines ended by LF.
std::string FormatListing(std::string_view dirName, std::vector<ListedEntry> entries);

}  // namespace tova
