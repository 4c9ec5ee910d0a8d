#pragma once

#include "screen/console.h"

namespace tova {

// The PC speaker's tones through Beep, at their pitch and for their length (a tone always takes
// its time, also where Beep returns at once without a sound, as on a system with no speaker);
// the display's bell and the warning sound through MessageBeep.
class WindowsSound : public Sound {
 public:
  void Tone(int hz, int ticks) override;
  void Bell() override;
  void SystemBeep() override;
};

}  // namespace tova
