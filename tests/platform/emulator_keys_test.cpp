// The bytes every terminal sends per key, as recorded from the emulators under an X server
// (data/emulator-keys.txt, by scripts/record-emulator-keys) and as the entries of the others
// fix them (data/other-terminal-keys.txt), in both keypad modes: each must read as the key a
// PC gives, with the terminfo keys of the terminal's TERM learned as at the start.
#include <gtest/gtest.h>

#include <map>

#include "platform/caps_for_term.h"
#include "platform/key_decoder.h"
#include "platform/keys_of.h"
#include "screen/keys.h"
#include "support/recorded_keys.h"

namespace tova {
namespace {

using namespace scan;

std::string X(int scan) {
  return ExtendedKey(scan);
}

// The key a PC gives for each key the recordings name.
const std::map<std::string, std::string> kPcKeys = {
    {"F1", X(kF1)},
    {"F2", X(kF1 + 1)},
    {"F3", X(kF1 + 2)},
    {"F10", X(kF10)},
    {"F11", X(kF11)},
    {"F12", X(kF12)},
    {"Esc", kKeyEsc},
    {"Enter", kKeyEnter},
    {"KPEnter", kKeyEnter},
    {"Up", X(kUp)},
    {"Down", X(kDown)},
    {"Left", X(kLeft)},
    {"Right", X(kRight)},
    {"Home", X(kHome)},
    {"End", X(kEnd)},
    {"Ins", X(kIns)},
    {"Del", X(kDel)},
    {"BS", "\b"},
    {"Tab", "\t"},
    {"ShiftTab", X(kShiftTab)},
    {"PgUp", X(kPgUp)},
    {"PgDn", X(kPgDn)},
    {"KP5", "5"},
    {"S-F1", X(kShiftF1)},
    {"S-F3", X(kShiftF1 + 2)},
    {"S-F10", X(kShiftF1 + 9)},
    {"C-F1", X(kCtrlF1)},
    {"C-F10", X(kCtrlF1 + 9)},
    {"A-F1", X(kAltF1)},
    {"A-F10", X(kAltF1 + 9)},
    // Shift leaves a cursor or editing key as it is.
    {"S-Up", X(kUp)},
    {"S-Left", X(kLeft)},
    {"S-Del", X(kDel)},
    {"S-Home", X(kHome)},
    {"S-End", X(kEnd)},
    {"C-Up", X(kCtrlUp)},
    {"C-Down", X(kCtrlDown)},
    {"C-Left", X(kCtrlLeft)},
    {"C-Right", X(kCtrlRight)},
    {"A-Left", X(kAltLeft)},
    {"A-Up", X(kAltUp)},
    {"C-Home", X(kCtrlHome)},
    {"C-End", X(kCtrlEnd)},
    {"C-PgUp", X(kCtrlPgUp)},
    {"C-PgDn", X(kCtrlPgDn)},
    {"C-Del", X(kCtrlDel)},
    {"C-Ins", X(kCtrlIns)},
    {"A-x", X(kAltZ + 1)},
    {"A-BS", X(kAltBackspace)},
    {"C-a", "\x01"},
    {"C-s", "\x13"},
    {"s", "s"},
    {"e-acute", "\x82"},  // é in code page 437
};

// Where a terminal's bytes cannot tell the PC's key: what they read as instead, and why.
struct Exception {
  const char* section;  // "emulator mode"
  const char* key;
  std::vector<Input> reads;
  const char* why;
};
const Exception kExceptions[] = {
    {"urxvt normal", "S-F1", {X(kF11)}, "urxvt sends Shift-F1 as F11"},
    {"urxvt keypad-transmit", "S-F1", {X(kF11)}, "urxvt sends Shift-F1 as F11"},
    {"st keypad-transmit", "C-Home", {X(kHome)}, "st sends Ctrl-Home as Home"},
    {"alacritty normal", "S-Home", {}, "alacritty scrolls its history"},
    {"alacritty normal", "S-End", {}, "alacritty scrolls its history"},
    {"alacritty keypad-transmit", "S-Home", {}, "alacritty scrolls its history"},
    {"alacritty keypad-transmit", "S-End", {}, "alacritty scrolls its history"},
    {"mlterm normal", "A-x", {kKeyUntypable}, "mlterm sets the eighth bit: x becomes ø"},
    {"mlterm keypad-transmit", "A-x", {kKeyUntypable}, "mlterm sets the eighth bit"},
    {"mlterm normal", "A-BS", {"\b"}, "mlterm sends Alt-Backspace as Backspace"},
    {"mlterm keypad-transmit", "A-BS", {"\b"}, "mlterm sends Alt-Backspace as Backspace"},
    // st outside keypad-transmit mode, which the program sets from its start to its end: these
    // are why it does.
    {"st normal", "Del", {X(kF1)}, "st's CSI P"},
    {"st normal", "Ins", {}, "st's CSI 4 h"},
    {"st normal", "C-Home", {X(kHome)}, "st's CSI H"},
    {"st normal", "C-End", {}, "st's CSI J"},
    {"st normal", "C-Del", {}, "st's CSI M"},
    {"st normal", "C-Ins", {}, "st's CSI L"},
    {"st normal", "S-Del", {}, "st's CSI 2 K"},
    {"st normal", "S-Home", {}, "st's CSI 2 J"},
    {"st normal", "S-End", {}, "st's CSI K"},
};

void ExpectEveryRowReadsAsThePcKey(const std::string& file, size_t sections) {
  const std::vector<test::RecordedKey> rows = test::ReadRecordedKeys(file);
  ASSERT_FALSE(rows.empty()) << file;
  std::map<std::string, std::vector<LearnedKey>> learned;
  for (const test::RecordedKey& r : rows) {
    if (!learned.count(r.term)) learned[r.term] = test::CapsForTerm(r.term).keys;
    ASSERT_FALSE(learned[r.term].empty()) << "no terminfo entry " << r.term;
    ASSERT_TRUE(kPcKeys.count(r.key)) << r.key;
    std::vector<Input> want{kPcKeys.at(r.key)};
    std::string why;
    for (const Exception& e : kExceptions)
      if (r.section == e.section && r.key == e.key) {
        want = e.reads;
        why = e.why;
      }
    EXPECT_EQ(test::KeysOf(r.bytes, learned[r.term]), want)
        << r.section << ": " << r.key << (why.empty() ? "" : " (" + why + ")");
  }
  EXPECT_EQ(learned.size() * 2, sections) << "each terminal in both keypad modes";
}

TEST(EmulatorKeys, EveryRecordedKeyOfTheFiveEmulatorsAndTmuxIsThePcKey) {
  ExpectEveryRowReadsAsThePcKey("emulator-keys.txt", 12);
}

TEST(EmulatorKeys, XtermScreenAndTheLinuxConsoleAsTheirEntriesSay) {
  ExpectEveryRowReadsAsThePcKey("other-terminal-keys.txt", 6);
}

}  // namespace
}  // namespace tova
