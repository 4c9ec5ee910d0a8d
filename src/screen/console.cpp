/*
 * Presents the screen before each wait or sound, so the user first sees what the program has
 * drawn.
 */
#include "screen/console.h"

#include "screen/click_targets.h"

namespace tova {

std::string Console::ReadKey() {
  Present();
  for (;;) {
    const Input input = keyboard_.Read();
    if (const std::string* key = input.key()) return *key;
    // An input without a key is taken as a click; one that means nothing leads to another Read.
    if (std::optional<std::string> meant = KeyForClick(screen_, menuClicks_, *input.click()))
      return *meant;
  }
}

void Console::DiscardPendingKeys() {
  Present();
  keyboard_.DiscardPending();
}

void Console::Tone(int hz, int ticks) {
  Present();
  sound_.Tone(hz, ticks);
}

void Console::Bell() {
  Present();
  sound_.Bell();
}

void Console::SystemBeep() {
  Present();
  sound_.SystemBeep();
}

void Console::Present() {
  display_.Present(screen_);
}

}  // namespace tova
