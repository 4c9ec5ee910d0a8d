/*
 * Checks how console input records become the program's own input. Key records go through
 * KeyTextsOf, and the result is compared with what KeysOf makes of a terminal's bytes for the same
 * key, so the two input paths cannot drift apart. Mouse records go through ClickOf, which turns a
 * position in the console's buffer into a cell of the 25 x 80 screen, or into nothing.
 */
#include "platform/console_keys.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/keys_of.h"
#include "screen/keys.h"

namespace tova {
namespace {

using namespace console_state;
using test::KeysOf;

// Builds a key press with a repeat count of 1; tests that need a release or another count change
// the field afterwards. A ch of 0 stands for a key that brings no character, such as F1 or an
// arrow.
ConsoleKeyRecord Key(uint16_t virtualKey, uint16_t scanCode, char16_t ch, uint32_t state = 0) {
  return ConsoleKeyRecord{true, 1, virtualKey, scanCode, ch, state};
}

// The key's record from a console, and the bytes an xterm sends for the same key: both must
// give the screens the same key text.
struct Row {
  // Printed when a check fails, since the loop over the rows does not otherwise tell which key it
  // was at.
  const char* what;
  ConsoleKeyRecord record;
  // A std::string and not a char pointer, because the bytes for Ctrl-2 are a single NUL, which a C
  // string would read as empty.
  std::string terminalBytes;
};

// No single field of a record settles the key. Scan code 0x47 is Home in one row and the digit 7
// in another, told apart by the virtual key and the character. Alt with Q gives an Alt key, but
// right Alt together with left Ctrl is AltGr and must give the plain "@". Ctrl-2 arrives with no
// character and still has to give a key.
const Row kRows[] = {
    {"Enter", Key(0x0D, 0x1C, u'\r'), "\r"},
    {"keypad Enter", Key(0x0D, 0x1C, u'\r', kEnhanced), "\033OM"},
    {"Esc with its character", Key(0x1B, 0x01, 0x1B), "\033"},
    {"Esc without one", Key(0x1B, 0x01, 0), "\033"},
    {"Backspace", Key(0x08, 0x0E, u'\b'), "\x7f"},
    {"Tab", Key(0x09, 0x0F, u'\t'), "\t"},
    {"Shift-Tab", Key(0x09, 0x0F, u'\t', kShift), "\033[Z"},
    {"F1", Key(0x70, 0x3B, 0), "\033OP"},
    {"F5", Key(0x74, 0x3F, 0), "\033[15~"},
    {"F10", Key(0x79, 0x44, 0), "\033[21~"},
    {"F11", Key(0x7A, 0x57, 0), "\033[23~"},
    {"F12", Key(0x7B, 0x58, 0), "\033[24~"},
    {"Shift-F1", Key(0x70, 0x3B, 0, kShift), "\033[1;2P"},
    {"Ctrl-F2", Key(0x71, 0x3C, 0, kLeftCtrl), "\033[1;5Q"},
    {"Alt-F3", Key(0x72, 0x3D, 0, kLeftAlt), "\033[1;3R"},
    {"Shift-F10", Key(0x79, 0x44, 0, kShift), "\033[21;2~"},
    {"Ctrl-F10", Key(0x79, 0x44, 0, kRightCtrl), "\033[21;5~"},
    {"Alt-F10", Key(0x79, 0x44, 0, kRightAlt), "\033[21;3~"},
    {"Shift-F12", Key(0x7B, 0x58, 0, kShift), "\033[24;2~"},
    {"Home", Key(0x24, 0x47, 0, kEnhanced), "\033[H"},
    {"Up", Key(0x26, 0x48, 0, kEnhanced), "\033[A"},
    {"PgUp", Key(0x21, 0x49, 0, kEnhanced), "\033[5~"},
    {"Left", Key(0x25, 0x4B, 0, kEnhanced), "\033[D"},
    {"Right", Key(0x27, 0x4D, 0, kEnhanced), "\033[C"},
    {"End", Key(0x23, 0x4F, 0, kEnhanced), "\033[F"},
    {"Down", Key(0x28, 0x50, 0, kEnhanced), "\033[B"},
    {"PgDn", Key(0x22, 0x51, 0, kEnhanced), "\033[6~"},
    {"Ins", Key(0x2D, 0x52, 0, kEnhanced), "\033[2~"},
    {"Del", Key(0x2E, 0x53, 0, kEnhanced), "\033[3~"},
    {"keypad Home, Num Lock off", Key(0x24, 0x47, 0), "\033[H"},
    {"Shift-Left", Key(0x25, 0x4B, 0, kShift | kEnhanced), "\033[1;2D"},
    {"Ctrl-Left", Key(0x25, 0x4B, 0, kLeftCtrl | kEnhanced), "\033[1;5D"},
    {"Ctrl-End", Key(0x23, 0x4F, 0, kRightCtrl | kEnhanced), "\033[1;5F"},
    {"Ctrl-PgUp", Key(0x21, 0x49, 0, kLeftCtrl | kEnhanced), "\033[5;5~"},
    {"Alt-Down", Key(0x28, 0x50, 0, kLeftAlt | kEnhanced), "\033[1;3B"},
    {"Alt-Del", Key(0x2E, 0x53, 0, kLeftAlt | kEnhanced), "\033[3;3~"},
    {"a", Key('A', 0x1E, u'a'), "a"},
    {"Shift-A", Key('A', 0x1E, u'A', kShift), "A"},
    {"digit", Key('7', 0x08, u'7'), "7"},
    {"keypad digit, Num Lock on", Key(0x67, 0x47, u'7'), "7"},
    {"space", Key(' ', 0x39, u' '), " "},
    {"Ctrl-A", Key('A', 0x1E, 0x01, kLeftCtrl), "\x01"},
    {"Ctrl-C", Key('C', 0x2E, 0x03, kRightCtrl), "\x03"},
    {"Ctrl-S", Key('S', 0x1F, 0x13, kLeftCtrl), "\x13"},
    {"Ctrl-Z", Key('Z', 0x2C, 0x1A, kLeftCtrl), "\x1a"},
    {"Ctrl-2", Key('2', 0x03, 0, kLeftCtrl), std::string(1, '\0')},
    {"Alt-X", Key('X', 0x2D, u'x', kLeftAlt), "\033x"},
    {"Alt-Q", Key('Q', 0x10, u'q', kLeftAlt), "\033q"},
    {"Alt-1", Key('1', 0x02, u'1', kLeftAlt), "\0331"},
    {"Alt-0", Key('0', 0x0B, u'0', kLeftAlt), "\0330"},
    {"Alt-Backspace", Key(0x08, 0x0E, u'\b', kLeftAlt), "\033\x7f"},
    {"Alt-Enter", Key(0x0D, 0x1C, u'\r', kLeftAlt), "\033\r"},
    {"Alt and a key with no PC code", Key(0xBC, 0x33, u',', kLeftAlt), "\033,"},
    {"AltGr types its character", Key('Q', 0x10, u'@', kRightAlt | kLeftCtrl), "@"},
    {"u-umlaut", Key(0xBA, 0x1A, u'\u00fc'), "\u00fc"},
    {"box drawing", Key(0, 0, u'\u2551'), "\u2551"},
    {"a character with no code page 437 byte", Key(0, 0, u'\u20ac'), "\u20ac"},
    {"low half of a surrogate pair", Key(0, 0, 0xDE00), "\U0001F600"},
};

TEST(ConsoleKeys, EveryKeyGivesTheKeyTextOfTheTerminal) {
  for (const Row& row : kRows) {
    const std::vector<Input> terminal = KeysOf(row.terminalBytes);
    // Both sizes are asserted before element 0 is read: an empty vector has none, and a byte
    // sequence split into several keys would otherwise be compared by its first part only.
    ASSERT_EQ(terminal.size(), 1u) << row.what;
    const std::vector<std::string> console = KeyTextsOf(row.record);
    ASSERT_EQ(console.size(), 1u) << row.what;
    EXPECT_EQ(Input(console[0]), terminal[0]) << row.what;
  }
}

TEST(ConsoleKeys, RecordsThatAreNoKeyGiveNothing) {
  // The same key as the "a" row but released; if releases counted, each keystroke would be typed
  // twice.
  ConsoleKeyRecord release = Key('A', 0x1E, u'a');
  release.keyDown = false;
  // The high half of a surrogate pair gives nothing here, while the low half in kRows gives
  // exactly one key, so a character sent as two records counts as one key press.
  const ConsoleKeyRecord none[] = {
      release,
      Key(0x10, 0x2A, 0, kShift),     // Shift alone
      Key(0x11, 0x1D, 0, kLeftCtrl),  // Ctrl alone
      Key(0x12, 0x38, 0, kLeftAlt),   // Alt alone
      Key(0x14, 0x3A, 0),             // Caps Lock
      Key(0x0C, 0x4C, 0),             // keypad 5, Num Lock off
      Key(0, 0, 0xD83D),              // high half of a surrogate pair
  };
  for (const ConsoleKeyRecord& r : none) EXPECT_TRUE(KeyTextsOf(r).empty()) << r.virtualKey;
}

TEST(ConsoleKeys, ARepeatCountGivesTheKeyThatManyTimes) {
  ConsoleKeyRecord held = Key(0x28, 0x50, 0, kEnhanced);
  // One record can stand for several presses of a held key, so the result is three equal key texts
  // and not one.
  held.repeatCount = 3;
  EXPECT_EQ(KeyTextsOf(held), std::vector<std::string>(3, ExtendedKey(scan::kDown)));
  held.repeatCount = 0;  // some consoles leave it unset
  EXPECT_EQ(KeyTextsOf(held).size(), 1u);
}

// The record holds x before y, while the two offsets are given as row, then column. The cell is y
// - 2 + 1 and x - 5 + 1, so the record at x 84, y 26 is row 25, column 80, the last cell of the
// screen.
TEST(ConsoleMouse, APressOfTheFirstButtonClicksTheCellOfTheScreen) {
  // The screen's top-left cell at the buffer's (2, 5), as in a window of 29 x 90.
  EXPECT_EQ(ClickOf({5, 2, 0x0001, 0}, 2, 5), (ClickCell{1, 1}));
  EXPECT_EQ(ClickOf({84, 26, 0x0001, 0}, 2, 5), (ClickCell{25, 80}));
  // 0x0005 has the first button's bit, 0x0001, and one more: the bit is tested by itself, not the
  // whole value.
  EXPECT_EQ(ClickOf({10, 3, 0x0005, 0}, 2, 5), (ClickCell{2, 6}));  // with another button
}

TEST(ConsoleMouse, OtherRecordsAndCellsBesideTheScreenAreNoClick) {
  // The first two fail on the button, the next three on the last field, which must be 0 for a
  // press even when the first button is down. The other four lie one cell outside the screen: x 4
  // would be column 0, x 85 column 81, y 1 row 0 and y 27 row 26.
  const ConsoleMouseRecord none[] = {
      {10, 3, 0x0000, 0},   // a release
      {10, 3, 0x0002, 0},   // the right button
      {10, 3, 0x0001, 1},   // a move with the button held
      {10, 3, 0x0001, 2},   // a double click's second press
      {10, 3, 0x0001, 4},   // the wheel
      {4, 3, 0x0001, 0},    // left of the screen
      {85, 3, 0x0001, 0},   // right of it
      {10, 1, 0x0001, 0},   // above
      {10, 27, 0x0001, 0},  // below
  };
  for (const ConsoleMouseRecord& r : none) EXPECT_FALSE(ClickOf(r, 2, 5)) << r.x << "," << r.y;
}

}  // namespace
}  // namespace tova
