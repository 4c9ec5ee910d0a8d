#pragma once

#include <cstdint>
#include <string>

namespace tova {

// The keys without a character that a keyboard can report, by name: a terminal's sequence
// names one, as does a console's virtual-key code.
// clang-format off
enum class PcKey {
  kF1, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10, kF11, kF12,
  kHome, kUp, kPgUp, kLeft, kRight, kEnd, kDown, kPgDn, kIns, kDel,
  kShiftTab, kKeypadEnter
};
// clang-format on

// The modifiers held with a key, as bits (the xterm modifier parameter less one).
constexpr int kPcShift = 1;
constexpr int kPcAlt = 2;
constexpr int kPcCtrl = 4;

// The key text of a named key with the modifiers held, as the PC keyboard reports it: Alt
// takes precedence over Ctrl, Ctrl over Shift; Shift leaves a cursor key as it is.
std::string PcKeyText(PcKey key, int modifiers);

// The key text of Alt with a character key: its PC scan code (digits, letters, Backspace, Enter,
// Esc); any other character has none and is refused.
std::string AltCharacterKey(uint8_t ch);

}  // namespace tova
