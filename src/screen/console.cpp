#include "screen/console.h"

namespace tova {

std::string Console::ReadKey() {
  Present();
  return keyboard_.ReadKey();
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
