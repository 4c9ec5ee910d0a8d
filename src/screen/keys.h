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
// Shift, Ctrl and Alt with F1; F2 to F10 follow on from each.
constexpr int kShiftF1 = 84;
constexpr int kCtrlF1 = 94;
constexpr int kAltF1 = 104;
constexpr int kShiftF11 = 135;
constexpr int kShiftF12 = 136;
constexpr int kCtrlF11 = 137;
constexpr int kCtrlF12 = 138;
constexpr int kAltF11 = 139;
constexpr int kAltF12 = 140;
constexpr int kCtrlUp = 141;
constexpr int kCtrlDown = 145;
constexpr int kCtrlIns = 146;
constexpr int kCtrlDel = 147;
constexpr int kAltHome = 151;
constexpr int kAltUp = 152;
constexpr int kAltPgUp = 153;
constexpr int kAltLeft = 155;
constexpr int kAltRight = 157;
constexpr int kAltEnd = 159;
constexpr int kAltDown = 160;
constexpr int kAltPgDn = 161;
constexpr int kAltIns = 162;
constexpr int kAltDel = 163;
// Alt with the other keys: the digit row (1 to 9 follow on, then 0), the first letter of each
// letter row (the rest follow on), Backspace, Enter and Esc.
constexpr int kAlt1 = 120;
constexpr int kAlt0 = 129;
constexpr int kAltQ = 16;
constexpr int kAltA = 30;
constexpr int kAltZ = 44;
constexpr int kAltBackspace = 14;
constexpr int kAltEnter = 28;
constexpr int kAltEsc = 1;
constexpr int kCtrlAt = 3;  // Ctrl-@ (Ctrl-2), which the PC reports as an extended key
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
