/*
 * Drives the real main program with a scripted keyboard and a display that stores each screen it
 * is given. When the keys run out the keyboard throws, which unwinds the program out of whatever
 * menu is waiting; the recorded screens survive because the display belongs to the caller of the
 * program.
 */
#include "screen_tour.h"

#include "app/main_menu.h"
#include "screen/console.h"
#include "session/session.h"
#include "settings/settings.h"

namespace tova::tour {
namespace {

// Carries no data: it only marks the end of the script and is caught in Presented.
struct Done {};

// Hands out the keys, then ends the run at the next wait.
class KeyList : public Keyboard {
 public:
  explicit KeyList(const std::vector<std::string>& keys) : keys_(keys) {}
  std::string ReadKey() override {
    if (next_ == keys_.size()) throw Done{};
    return keys_[next_++];
  }

 private:
  // Held by reference, so the list must outlive the keyboard.
  const std::vector<std::string>& keys_;
  size_t next_ = 0;
};

struct Recorder : Display {
  void Present(const Screen& screen) override { screens.push_back(screen); }
  std::vector<Screen> screens;
};

}  // namespace

std::string Offline::NoKeys::ReadKey() {
  throw Done{};
}

const std::vector<Stop>& Stops() {
  static const std::vector<Stop> stops = {
      {"main menu", {}},
      {"C categories", {"C"}},
      {"S sales tax", {"S"}},
      {"N numbers", {"N"}},
      {"P printing", {"P"}},
      {"P F footer", {"P", "F"}},
      {"P G char set", {"P", "G"}},
      {"P H header", {"P", "H"}},
      {"P P paper", {"P", "P"}},
      {"P E envelope", {"P", "E"}},
      {"P W wide", {"P", "W"}},
      {"B backups", {"B"}},
      {"D delete", {"D"}},
      {"L list", {"L"}},
  };
  return stops;
}

std::vector<Screen> Presented(const std::filesystem::path& dir,
                              const std::vector<std::string>& keys) {
  KeyList keyboard(keys);
  NoSound sound;
  Recorder display;
  Console console(keyboard, sound, display);
  Session session(console, dir);
  LoadDefaults(session.settings);
  try {
    RunMainProgram(session);
  } catch (const Done&) {
  }
  // The move is needed because screens is a member, not a local variable, and would otherwise be
  // copied.
  return std::move(display.screens);
}

Screen ScreenAfter(const std::filesystem::path& dir, const std::vector<std::string>& keys) {
  std::vector<Screen> screens = Presented(dir, keys);
  return screens.empty() ? Screen{} : screens.back();
}

}  // namespace tova::tour
