#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "status/status.h"

namespace tova {

// Where the settings listing goes. Send reports whether the bytes were handed over, and if
// not, why.
class Printer {
 public:
  virtual ~Printer() = default;
  virtual Status Send(std::string_view bytes) = 0;
};

// Runs the system's directory listing of a backup drive and hands its output on as it comes.
// A listing that could not be run fails with the lister's own words for the screen.
class DirectoryLister {
 public:
  virtual ~DirectoryLister() = default;
  virtual Status List(const std::filesystem::path& dir,
                      const std::function<void(std::string_view)>& output) = 0;
};

// Drive letters (upper case) and the directories they stand for.
struct DriveMap {
  std::map<char, std::filesystem::path> directories;
};

}  // namespace tova
