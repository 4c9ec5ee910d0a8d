#pragma once

#include <optional>
#include <string>

#include "platform/key_decoder.h"
#include "platform/term_caps.h"
#include "platform/term_writer.h"
#include "platform/tty.h"
#include "screen/console.h"

namespace tova {

// The keyboard and the display of a real terminal. Waiting for a key blocks in poll() (no CPU
// is used), wakes for the Esc delay and for a window-size change, which repaints at once.
// End of input or a hang-up makes Read throw TerminalGone. What is typed while a terminal
// too small shows its notice instead of the screen is dropped.
class TerminalConsole : public Keyboard, public Display {
 public:
  TerminalConsole(Tty& tty, TermCaps caps)
      : tty_(tty), caps_(std::move(caps)), decoder_(caps_.keys) {}

  Input Read() override;
  // What the terminal has sent and no key was read for, decoded or not, is dropped.
  void DiscardPending() override;
  void Present(const Screen& screen) override;

 private:
  void FeedWhatWasTyped();
  void DropWhatWasTypedAtTheNotice();
  std::optional<Input> OnScreen(Input input) const;

  Tty& tty_;
  TermCaps caps_;
  KeyDecoder decoder_;
  TerminalState shown_;
  Screen last_;
};

}  // namespace tova
