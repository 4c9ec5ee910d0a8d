#pragma once

#include <string>
#include <string_view>

namespace tova {

// A key text: one character for an ordinary key (Enter 13, Esc 27), or character 0 followed
// by the PC scan code for an extended key.
namespace scan {
constexpr int kShiftTab = 15;
constexpr int kF1 = 59;
constexpr int kF10 = 68;
constexpr int kHome = 71;
constexpr int kUp = 72;
constexpr int kPgUp = 73;
constexpr int kLeft = 75;
constexpr int kRight = 77;
constexpr int kEnd = 79;
constexpr int kDown = 80;
constexpr int kPgDn = 81;
constexpr int kIns = 82;
constexpr int kDel = 83;
constexpr int kCtrlLeft = 115;
constexpr int kCtrlRight = 116;
constexpr int kCtrlEnd = 117;
constexpr int kCtrlPgDn = 118;
constexpr int kCtrlHome = 119;
constexpr int kF11 = 133;
constexpr int kF12 = 134;
constexpr int kCtrlPgUp = 132;
}  // namespace scan

inline std::string ExtendedKey(int scanCode) {
  return std::string{'\0', static_cast<char>(static_cast<unsigned char>(scanCode))};
}
inline bool IsExtended(std::string_view key) {
  return key.size() == 2 && key[0] == '\0';
}
// The scan code of an extended key, or -1 for an ordinary one.
inline int ScanCode(std::string_view key) {
  return IsExtended(key) ? static_cast<unsigned char>(key[1]) : -1;
}
// An F-key number from 1 to 12 as its scan code.
inline int FunctionKeyScan(int n) {
  return n <= 10 ? scan::kF1 + n - 1 : scan::kF11 + n - 11;
}

inline const std::string kKeyEnter = "\r";
inline const std::string kKeyEsc = "\x1b";
inline const std::string kKeyF1 = ExtendedKey(scan::kF1);
inline const std::string kKeyF10 = ExtendedKey(scan::kF10);
// A typed character that has no code page 437 byte: every reader refuses it (the field editor
// with the bell, GetChoice with Beep) and nothing ends on it.
inline const std::string kKeyUntypable = ExtendedKey(0);

}  // namespace tova
