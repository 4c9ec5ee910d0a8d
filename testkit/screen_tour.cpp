/*
 * Collects the program's screens by running it on a script. Each stop pairs the keys typed from
 * the main menu with an optional picture name; a run plays such keys through a real session on
 * default settings, over a test keyboard and display.
 */
#include "testkit/screen_tour.h"

#include "app/main_menu.h"
#include "session/session.h"
#include "settings/settings.h"
#include "testkit/disk.h"
#include "testkit/test_console.h"

namespace tova::tour {

const std::vector<Stop>& Stops() {
  static const std::vector<Stop> stops = {
      {"main menu", {}, "main-menu"},
      {"C categories", {"C"}, "categories"},
      {"S sales tax", {"S"}, ""},
      {"N numbers", {"N"}, ""},
      {"P printing", {"P"}, "printing-menu"},
      {"P F footer", {"P", "F"}, ""},
      {"P G char set", {"P", "G"}, ""},
      {"P G C sets", {"P", "G", "C"}, "character-sets"},  // past the warning page
      {"P H header", {"P", "H"}, ""},
      {"P P paper", {"P", "P"}, ""},
      {"P E envelope", {"P", "E"}, ""},
      {"P W wide", {"P", "W"}, ""},
      {"B backups", {"B"}, "backup"},
      {"D delete", {"D"}, "deletion"},
      {"L list", {"L"}, ""},
  };
  return stops;
}

std::vector<Screen> Presented(const std::filesystem::path& dir,
                              const std::vector<std::string>& keys) {
  test::TestConsole tc;
  for (const std::string& key : keys) tc.keyboard.Add(key);
  Session session(tc.console, dir, test::Disk());
  LoadDefaults(session.settings);
  // Running out of keys is the expected end of a run, so the exception is swallowed and the
  // screens presented up to that wait are kept.
  try {
    RunMainProgram(session);
  } catch (const test::ScriptExhausted&) {
  }
  return std::move(tc.display.presented);
}

Screen ScreenAfter(const std::filesystem::path& dir, const std::vector<std::string>& keys) {
  std::vector<Screen> screens = Presented(dir, keys);
  // A run that presented nothing gives a default screen.
  return screens.empty() ? Screen{} : screens.back();
}

}  // namespace tova::tour
