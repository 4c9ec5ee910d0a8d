#include "screen/console.h"

#include "screen/click.h"

namespace tova {

std::string Console::ReadKey() {
  Present();
  for (;;) {
    std::string key = keyboard_.ReadKey();
    if (!ClickOf(key)) return key;
  }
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
