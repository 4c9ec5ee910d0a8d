/*
 * Switches the console between the user's buffer and input mode and the program's own. What is to
 * be given back sits in one global, so there can be one hold at a time, and its atomic flag pairs
 * each take with a single restore, whichever thread asks first.
 */
#include "windows/console_hold.h"

#include <atomic>
#include <string>

namespace tova {
namespace {

// What is given back, kept where the control handler finds it: it is called with nothing
// but the event.
struct Held {
  HANDLE input = INVALID_HANDLE_VALUE;
  HANDLE userBuffer = INVALID_HANDLE_VALUE;
  DWORD inputMode = 0;
  std::atomic<bool> held{false};
};
Held gHeld;

// The extended flag without the quick-edit bit is what turns quick-edit off.
constexpr DWORD kRawInput = ENABLE_WINDOW_INPUT | ENABLE_MOUSE_INPUT | ENABLE_EXTENDED_FLAGS;

[[noreturn]] void Fail(const char* what) {
  throw ConsoleGone(std::string(what) + " (error " + std::to_string(GetLastError()) + ")");
}

}  // namespace

void RestoreConsoleNow() {
  if (!gHeld.held.exchange(false)) return;
  SetConsoleMode(gHeld.input, gHeld.inputMode);
  SetConsoleActiveScreenBuffer(gHeld.userBuffer);
}

ConsoleHold::ConsoleHold() {
  input_ = GetStdHandle(STD_INPUT_HANDLE);
  HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD inputMode = 0, outputMode = 0;
  if (!GetConsoleMode(input_, &inputMode) || !GetConsoleMode(output, &outputMode))
    throw ConsoleGone("standard input and output must be a console");
  buffer_ =
      CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, CONSOLE_TEXTMODE_BUFFER, nullptr);
  if (buffer_ == INVALID_HANDLE_VALUE) Fail("cannot make a screen buffer");
  // Filled before Take raises the flag, since RestoreConsoleNow reads these once it is up.
  gHeld.input = input_;
  gHeld.userBuffer = output;
  gHeld.inputMode = inputMode;
  Take();
}

ConsoleHold::~ConsoleHold() {
  Restore();
  CloseHandle(buffer_);
}

void ConsoleHold::Take() {
  // Raised before the calls, so that a failure or control event halfway is still undone.
  if (gHeld.held.exchange(true)) return;
  if (!SetConsoleMode(input_, kRawInput) || !SetConsoleActiveScreenBuffer(buffer_)) {
    // The input mode may have changed already when the buffer switch fails.
    RestoreConsoleNow();
    Fail("cannot take the console");
  }
}

void ConsoleHold::Restore() {
  RestoreConsoleNow();
}

}  // namespace tova
