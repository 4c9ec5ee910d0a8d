#include "platform/pc_keys.h"

#include <iterator>
#include <string_view>

#include "screen/keys.h"

namespace tova {
namespace {

constexpr char kEsc = '\x1b';

// The PC scan codes of the named keys alone and with Shift, Ctrl and Alt.
struct Codes {
  int plain, shift, ctrl, alt;
};
// F1 to F10, counted from 0.
constexpr Codes FunctionKey(int n) {
  return {scan::kF1 + n, scan::kShiftF1 + n, scan::kCtrlF1 + n, scan::kAltF1 + n};
}
// A cursor or editing key: Shift leaves it as it is on the PC.
constexpr Codes CursorKey(int plain, int ctrl, int alt) {
  return {plain, plain, ctrl, alt};
}

// In the order of PcKey.
using namespace scan;
constexpr Codes kCodes[] = {
    FunctionKey(0),
    FunctionKey(1),
    FunctionKey(2),
    FunctionKey(3),
    FunctionKey(4),
    FunctionKey(5),
    FunctionKey(6),
    FunctionKey(7),
    FunctionKey(8),
    FunctionKey(9),
    {kF11, kShiftF11, kCtrlF11, kAltF11},
    {kF12, kShiftF12, kCtrlF12, kAltF12},
    CursorKey(kHome, kCtrlHome, kAltHome),
    CursorKey(kUp, kCtrlUp, kAltUp),
    CursorKey(kPgUp, kCtrlPgUp, kAltPgUp),
    CursorKey(kLeft, kCtrlLeft, kAltLeft),
    CursorKey(kRight, kCtrlRight, kAltRight),
    CursorKey(kEnd, kCtrlEnd, kAltEnd),
    CursorKey(kDown, kCtrlDown, kAltDown),
    CursorKey(kPgDn, kCtrlPgDn, kAltPgDn),
    CursorKey(kIns, kCtrlIns, kAltIns),
    CursorKey(kDel, kCtrlDel, kAltDel),
    {kShiftTab, kShiftTab, kShiftTab, kShiftTab},
    {0, 0, 0, 0},  // the keypad's Enter: an ordinary Enter
};
static_assert(std::size(kCodes) == static_cast<size_t>(PcKey::kKeypadEnter) + 1);

// Alt and a character: the scan code of that key on the PC keyboard.
struct AltKey {
  char ch;
  int scan;
};
constexpr std::string_view kAltRows[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
constexpr int kAltRowScan[] = {scan::kAltQ, scan::kAltA, scan::kAltZ};
constexpr AltKey kAltOthers[] = {
    {'\b', scan::kAltBackspace}, {'\x7f', scan::kAltBackspace}, {'\r', scan::kAltEnter},
    {'\n', scan::kAltEnter},     {kEsc, scan::kAltEsc},
};

}  // namespace

std::string PcKeyText(PcKey key, int modifiers) {
  const Codes& c = kCodes[static_cast<int>(key)];
  if (key == PcKey::kKeypadEnter) return kKeyEnter;
  // The PC keyboard gives Alt precedence over Ctrl, and Ctrl over Shift.
  int scan = (modifiers & kPcAlt)     ? c.alt
             : (modifiers & kPcCtrl)  ? c.ctrl
             : (modifiers & kPcShift) ? c.shift
                                      : c.plain;
  return ExtendedKey(scan);
}

std::string AltCharacterKey(uint8_t ch) {
  if (ch >= '1' && ch <= '9') return ExtendedKey(scan::kAlt1 + ch - '1');
  if (ch == '0') return ExtendedKey(scan::kAlt0);
  char upper = static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 'a' + 'A' : ch);
  for (size_t row = 0; row < std::size(kAltRows); ++row) {
    size_t at = kAltRows[row].find(upper);
    if (upper != '\0' && at != std::string_view::npos)
      return ExtendedKey(kAltRowScan[row] + static_cast<int>(at));
  }
  for (const AltKey& a : kAltOthers)
    if (a.ch == static_cast<char>(ch)) return ExtendedKey(a.scan);
  return kKeyUntypable;
}

}  // namespace tova
