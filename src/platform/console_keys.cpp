#include "platform/console_keys.h"

#include "platform/pc_keys.h"
#include "screen/cp437.h"
#include "screen/keys.h"
#include "screen/screen.h"

namespace tova {
namespace {

// Windows' virtual-key codes (winuser.h) of the keys the mapping needs to tell apart.
namespace vk {
constexpr uint16_t kBack = 0x08;
constexpr uint16_t kTab = 0x09;
constexpr uint16_t kReturn = 0x0D;
constexpr uint16_t kShift = 0x10;
constexpr uint16_t kControl = 0x11;
constexpr uint16_t kMenu = 0x12;
constexpr uint16_t kEscape = 0x1B;
constexpr uint16_t kPrior = 0x21;
constexpr uint16_t kNext = 0x22;
constexpr uint16_t kEnd = 0x23;
constexpr uint16_t kHome = 0x24;
constexpr uint16_t kLeft = 0x25;
constexpr uint16_t kUp = 0x26;
constexpr uint16_t kRight = 0x27;
constexpr uint16_t kDown = 0x28;
constexpr uint16_t kInsert = 0x2D;
constexpr uint16_t kDelete = 0x2E;
constexpr uint16_t k2 = 0x32;
constexpr uint16_t kF1 = 0x70;
constexpr uint16_t kF12 = 0x7B;
}  // namespace vk

struct NamedVirtualKey {
  uint16_t virtualKey;
  PcKey key;
};
// The cursor and editing keys, whether of the cursor block (enhanced) or the keypad with Num
// Lock off: both give these codes and no character.
constexpr NamedVirtualKey kNamedKeys[] = {
    {vk::kHome, PcKey::kHome},  {vk::kUp, PcKey::kUp},       {vk::kPrior, PcKey::kPgUp},
    {vk::kLeft, PcKey::kLeft},  {vk::kRight, PcKey::kRight}, {vk::kEnd, PcKey::kEnd},
    {vk::kDown, PcKey::kDown},  {vk::kNext, PcKey::kPgDn},   {vk::kInsert, PcKey::kIns},
    {vk::kDelete, PcKey::kDel},
};

int Modifiers(uint32_t state) {
  using namespace console_state;
  int bits = 0;
  if (state & kShift) bits |= kPcShift;
  if (state & (kLeftCtrl | kRightCtrl)) bits |= kPcCtrl;
  if (state & (kLeftAlt | kRightAlt)) bits |= kPcAlt;
  return bits;
}

// AltGr, which types the third character of a key on many layouts, reaches the console as
// right Alt with left Ctrl; what it types is a character, not an Alt key.
bool IsAltGr(uint32_t state) {
  using namespace console_state;
  return (state & kRightAlt) && (state & kLeftCtrl);
}

std::optional<PcKey> NamedKeyOf(uint16_t virtualKey, int modifiers) {
  if (virtualKey >= vk::kF1 && virtualKey <= vk::kF12)
    return static_cast<PcKey>(static_cast<int>(PcKey::kF1) + (virtualKey - vk::kF1));
  if (virtualKey == vk::kTab && (modifiers & kPcShift)) return PcKey::kShiftTab;
  for (const NamedVirtualKey& n : kNamedKeys)
    if (n.virtualKey == virtualKey) return n.key;
  return std::nullopt;
}

// The character key as the PC keyboard reports Alt with it: by the key's own letter or digit,
// whatever the layout typed.
std::string AltKeyOf(const ConsoleKeyRecord& r) {
  const uint16_t v = r.virtualKey;
  if ((v >= '0' && v <= '9') || (v >= 'A' && v <= 'Z')) return AltCharacterKey(uint8_t(v));
  if (v == vk::kBack || v == vk::kReturn || v == vk::kEscape) return AltCharacterKey(uint8_t(v));
  return kKeyUntypable;
}

// The key text of a character typed (a control character as its byte, as a terminal sends it).
std::string CharacterKey(char16_t ch) {
  if (ch == 0x7f) return "\b";  // Ctrl-Backspace
  if (ch < 0x80) return std::string(1, static_cast<char>(ch));
  std::optional<uint8_t> byte = UnicodeToCp437(ch);
  if (!byte) return kKeyUntypable;
  return std::string(1, static_cast<char>(*byte));
}

// The key text of one press, or nothing for a key that has none.
std::optional<std::string> KeyTextOf(const ConsoleKeyRecord& r) {
  const uint16_t v = r.virtualKey;
  if (v == vk::kShift || v == vk::kControl || v == vk::kMenu) return std::nullopt;
  const int modifiers = IsAltGr(r.controlKeys) ? 0 : Modifiers(r.controlKeys);
  if (std::optional<PcKey> named = NamedKeyOf(v, modifiers)) return PcKeyText(*named, modifiers);
  const char16_t ch = r.unicodeChar;
  // The high half of a character beyond the first plane comes first; the low half stands for
  // the whole, which code page 437 has no byte for.
  if (ch >= 0xD800 && ch <= 0xDBFF) return std::nullopt;
  if (ch >= 0xDC00 && ch <= 0xDFFF) return kKeyUntypable;
  if (modifiers & kPcAlt) return AltKeyOf(r);
  // Esc arrives with no character under some consoles: the key itself says what it is.
  if (v == vk::kEscape) return kKeyEsc;
  if (ch == 0 && v == vk::k2 && (modifiers & kPcCtrl)) return ExtendedKey(scan::kCtrlAt);
  if (ch == 0) return std::nullopt;
  return CharacterKey(ch);
}

}  // namespace

std::vector<std::string> KeyTextsOf(const ConsoleKeyRecord& record) {
  if (!record.keyDown) return {};
  std::optional<std::string> key = KeyTextOf(record);
  if (!key) return {};
  // A key held down comes as one record with its count of repeats where the console could not
  // keep up.
  return std::vector<std::string>(record.repeatCount == 0 ? 1 : record.repeatCount, *key);
}

std::optional<ClickCell> ClickOf(const ConsoleMouseRecord& record, int top, int left) {
  constexpr uint32_t kFirstButton = 0x0001;  // FROM_LEFT_1ST_BUTTON_PRESSED
  if (record.flags != 0 || !(record.buttons & kFirstButton)) return std::nullopt;
  const int row = record.y - top + 1, col = record.x - left + 1;
  if (row < 1 || row > Screen::kRows || col < 1 || col > Screen::kCols) return std::nullopt;
  return ClickCell{row, col};
}

}  // namespace tova
