#pragma once

#include <string>
#include <vector>

#include "screen/click.h"
#include "screen/input.h"
#include "screen/screen.h"

namespace tova {

// Delivers what the user does, a key or a click, one at a time, blocking until something
// comes. When nothing can ever come (end of input, a hung-up terminal, a script run dry) it
// throws. A click's cell is a cell of the screen.
class Keyboard {
 public:
  virtual ~Keyboard() = default;
  virtual Input Read() = 0;
  // Forgets what was typed or clicked so far and not yet read, so that the next Read takes only
  // what is done from now on. A keyboard without type-ahead has nothing to forget.
  virtual void DiscardPending() {}
};

// Tone frequency 0 is silence. A tick is one of the PC clock's 18.2 a second.
class Sound {
 public:
  virtual ~Sound() = default;
  virtual void Tone(int hz, int ticks) = 0;
  virtual void Bell() = 0;        // the display's bell
  virtual void SystemBeep() = 0;  // the platform's standard warning sound
};

// How long a tone of so many ticks lasts, in milliseconds (nearest).
constexpr long ToneMilliseconds(int ticks) {
  return ticks > 0 ? static_cast<long>(ticks * 1000 / 18.2 + 0.5) : 0;
}

// Shows a screen on the real display.
class Display {
 public:
  virtual ~Display() = default;
  virtual void Present(const Screen& screen) = 0;
};

// No sound and no display: for running the screens where nobody hears or sees them (pictures
// of the screens, benchmarks, fuzzing).
class NoSound : public Sound {
 public:
  void Tone(int, int) override {}
  void Bell() override {}
  void SystemBeep() override {}
};
class NoDisplay : public Display {
 public:
  void Present(const Screen&) override {}
};

// The primitives' only way to the screen, the keyboard and the sound. The screen is presented
// before every wait (a key, a tone) and whenever a caller is about to hand the display to
// something else, so every state a user could see is shown and nothing is drawn twice.
class Console {
 public:
  Console(Keyboard& keyboard, Sound& sound, Display& display)
      : keyboard_(keyboard), sound_(sound), display_(display) {}

  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }

  // A click is the key it stands for (a line of the waiting menu, a key hint); any other
  // click is dropped unseen.
  std::string ReadKey();
  // Shows the screen, then forgets the keys typed before it was shown: for a question that
  // must be answered only by a key pressed after it appears.
  void DiscardPendingKeys();
  // The lines of the letter menu that waits for a key; none once it has its key.
  void SetMenuClicks(std::vector<ClickTarget> targets) { menuClicks_ = std::move(targets); }
  void Tone(int hz, int ticks);
  void Bell();
  void SystemBeep();
  void Present();

 private:
  Keyboard& keyboard_;
  Sound& sound_;
  Display& display_;
  Screen screen_;
  std::vector<ClickTarget> menuClicks_;
};

}  // namespace tova
