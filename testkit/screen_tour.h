#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "screen/screen.h"

namespace tova::tour {

// A screen a user reaches from the main menu: the keys typed at the menus to get there, and
// the name of its picture in the README where it has one.
struct Stop {
  std::string name;
  std::vector<std::string> keys;
  std::string picture;
};

// The main menu and every screen reached from it, the printing menu's own screens included.
const std::vector<Stop>& Stops();

// Runs the program from its start in `dir` (the settings file is left out: the defaults
// apply) with `keys` typed one by one, and returns every screen presented until it waits for
// one more key. The last one is the screen at that wait.
std::vector<Screen> Presented(const std::filesystem::path& dir,
                              const std::vector<std::string>& keys);

// The screen at the wait after `keys`.
Screen ScreenAfter(const std::filesystem::path& dir, const std::vector<std::string>& keys);

}  // namespace tova::tour
