#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "session/error_reason.h"

namespace tova {

// Where the settings listing goes. Print reports why the bytes could not be handed over,
// nothing on success.
class Printer {
 public:
  virtual ~Printer() = default;
  virtual std::optional<OperationFailure> Print(std::string_view bytes) = 0;
};

// Runs the system's directory listing of a backup drive and hands its output on as it comes.
// Returns a short reason when the listing could not be run, nothing on success.
class DirectoryLister {
 public:
  virtual ~DirectoryLister() = default;
  virtual std::optional<std::string> List(const std::filesystem::path& dir,
                                          const std::function<void(std::string_view)>& output) = 0;
};

// Drive letters (upper case) and the directories they stand for.
struct DriveMap {
  std::map<char, std::filesystem::path> directories;
};

}  // namespace tova
