#pragma once

#include "platform/tty.h"
#include "screen/console.h"

namespace tova {

// Sound on a terminal: every tone rings the terminal's bell once and takes its time; on a
// Linux virtual console the speaker plays the tone's real frequency instead.
class TerminalSound : public Sound {
 public:
  explicit TerminalSound(Tty& tty);

  void Tone(int hz, int ticks) override;
  void Bell() override;
  void SystemBeep() override;

 private:
  bool Speaker(int hz, int ms);

  Tty& tty_;
  bool console_ = false;  // a Linux virtual console, with a speaker we may drive
};

}  // namespace tova
