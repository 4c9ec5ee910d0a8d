#pragma once

#include <windows.h>

#include <stdexcept>

namespace tova {

// The console cannot be used: there is none (input or output redirected), or a call on it
// failed.
struct ConsoleGone : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The console for the length of the run: a screen buffer of the program's own made the active
// one (so the user's buffer and its scroll-back stay as they were), and input as raw keys,
// mouse and window events, without quick-edit (a click would select text and stop the program)
// and without Ctrl-C as a signal (it is a key, as on a terminal). Everything is given back by
// Restore, the destructor, or RestoreConsoleNow at the end of a run that did not come back.
class ConsoleHold {
 public:
  // Throws ConsoleGone when there is no console to hold.
  ConsoleHold();
  ~ConsoleHold();
  ConsoleHold(const ConsoleHold&) = delete;
  ConsoleHold& operator=(const ConsoleHold&) = delete;

  HANDLE input() const { return input_; }
  HANDLE buffer() const { return buffer_; }
  // Gives the console back; taken again by Take (the main program runs in between).
  void Restore();
  void Take();

 private:
  HANDLE input_;
  HANDLE buffer_;
};

// What ConsoleHold holds, given back from any thread (the console's control handler) without
// waiting for the thread that draws; does nothing when nothing is held.
void RestoreConsoleNow();

}  // namespace tova
