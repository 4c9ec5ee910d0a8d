#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "screen/input.h"

namespace tova {

// A key record of a Windows console (KEY_EVENT_RECORD), field by field, so that the mapping is
// plain data on every system. The codes are the console's own: virtual-key codes, and the
// control-key bits below.
struct ConsoleKeyRecord {
  bool keyDown = true;
  uint16_t repeatCount = 1;
  uint16_t virtualKey = 0;
  uint16_t scanCode = 0;
  char16_t unicodeChar = 0;
  uint32_t controlKeys = 0;
};

// The console's control-key bits (dwControlKeyState).
namespace console_state {
constexpr uint32_t kRightAlt = 0x0001;
constexpr uint32_t kLeftAlt = 0x0002;
constexpr uint32_t kRightCtrl = 0x0004;
constexpr uint32_t kLeftCtrl = 0x0008;
constexpr uint32_t kShift = 0x0010;
constexpr uint32_t kEnhanced = 0x0100;
}  // namespace console_state

// The key texts a record stands for, as a terminal's bytes would give them: one per repeat of
// a key pressed; none for a release, a modifier alone, half of a surrogate pair or a key the
// PC keyboard has no code for.
std::vector<std::string> KeyTextsOf(const ConsoleKeyRecord& record);

// A mouse record of a Windows console (MOUSE_EVENT_RECORD): the cell counts from 0 in the
// screen buffer.
struct ConsoleMouseRecord {
  int16_t x = 0;
  int16_t y = 0;
  uint32_t buttons = 0;  // dwButtonState
  uint32_t flags = 0;    // dwEventFlags: 0 for a press or release
};

// The cell of the screen (1-based) a press of the first button clicks, where the screen's
// top-left cell is at the buffer's cell (top, left) counted from 0; nothing for any other
// record or a cell beside the screen.
std::optional<ClickCell> ClickOf(const ConsoleMouseRecord& record, int top, int left);

}  // namespace tova
