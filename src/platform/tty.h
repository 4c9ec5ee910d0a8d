#pragma once

#include <signal.h>

#include <stdexcept>
#include <string_view>

#include "platform/term_caps.h"

namespace tova {

// The terminal has gone: end of input, a hang-up, or output that can no longer be written.
struct TerminalGone : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The user's terminal for the length of the run: raw mode (so that Ctrl-C, Ctrl-S, Ctrl-Q,
// Ctrl-V and Ctrl-Z are keys) and the alternate screen, entered by the first Write with the
// modes switched with it (mouse reporting, keypad-transmit, the cursor's contrast). It is given
// back as it was by Restore, the destructor, and on the signals that end the process
// (AddFatalSignalAction), after the actions added before it. Restore puts back the handling of
// the signals it took (resize, stop) as it found it. Only one may exist at a time.
class Tty {
 public:
  struct Size {
    int rows;
    int cols;
  };

  Tty(int in, int out, const TermCaps& caps);
  ~Tty();
  Tty(const Tty&) = delete;
  Tty& operator=(const Tty&) = delete;

  // Gives the terminal back: colours, cursor and its shape and colour, the keypad, the normal
  // screen, the modes. Safe
  // to call more than once.
  void Restore();

  // Writes all of the bytes in one write where the terminal takes them (the first time after
  // the start-up sequences); throws TerminalGone when the terminal cannot take them.
  void Write(std::string_view bytes);

  int in() const { return in_; }
  int out() const { return out_; }
  Size WindowSize() const;

  // A descriptor that becomes readable when the window size changed; TakeResize empties it.
  int resizeFd() const;
  void TakeResize();

 private:
  int in_;
  int out_;
  struct sigaction beforeResize_ {};
  struct sigaction beforeStop_ {};
};

// The same as Tty::Restore, for the last moments of a process (std::terminate): it uses only
// what a signal handler may.
void RestoreTerminalNow();

}  // namespace tova
