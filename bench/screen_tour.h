#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "screen/console.h"
#include "screen/screen.h"

namespace tova::tour {

// A screen a user reaches from the main menu: the keys typed at the menus to get there.
struct Stop {
  std::string name;
  std::vector<std::string> keys;
};

// The main menu and every screen reached from it, the printing menu's own screens included.
const std::vector<Stop>& Stops();

// Runs the program from its start in `dir` (the settings file is left out: the defaults
// apply) with `keys` typed one by one, and returns every screen presented until it waits for
// one more key. The last one is the screen at that wait.
std::vector<Screen> Presented(const std::filesystem::path& dir,
                              const std::vector<std::string>& keys);

// A console nothing is typed on, heard or shown on: for using the services without screens.
class Offline {
 public:
  struct NoKeys : Keyboard {
    std::string ReadKey() override;
  };

  Offline() : console_(keys_, sound_, display_) {}
  Console& console() { return console_; }

 private:
  NoKeys keys_;
  NoSound sound_;
  NoDisplay display_;
  Console console_;
};

// The screen at the wait after `keys`.
Screen ScreenAfter(const std::filesystem::path& dir, const std::vector<std::string>& keys);

}  // namespace tova::tour
