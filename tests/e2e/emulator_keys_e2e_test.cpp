// The real program under the TERM of st and of urxvt, in tmux, typed into with the bytes those
// emulators were recorded sending (tests/platform/data/emulator-keys.txt) in the keypad mode
// the program's start left the pane in, as tmux reports it: a field edit reaches the file.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "e2e/tmux_session.h"
#include "settings/settings.h"
#include "settings/settings_file.h"
#include "support/recorded_keys.h"
#include "testkit/temp_dir.h"

namespace tova::test {
namespace {

const std::string kBinary = TOVA_BINARY_DIR "/tovacfg";
const std::string kPrompt = "Enter '1st LETTER' Of Your Selection:";
const std::string kRateLabel = "Enter Sales Tax Percentage Rate.....: ";

class EmulatorKeysOnATerminal : public ::testing::Test {
 protected:
  // The program at its main menu under TERM=term.
  void Start(const std::string& term) {
    TmuxSession::Options options;
    options.workDir = dir.path();
    options.term = term;
    tmux = std::make_unique<TmuxSession>(std::vector<std::string>{kBinary}, options);
    ASSERT_TRUE(tmux->WaitForAt(19, 21, kPrompt)) << tmux->Dump();
  }
  std::string Flag(const std::string& name) {
    return tmux->Tmux({"display", "-p", "-t", "t", "#{" + name + "}"});
  }
  // What the emulator sends for the keys, in one write as a quick typist's keys may come.
  void Send(const std::string& section, std::initializer_list<std::string> keys) {
    std::vector<std::string> args{"send-keys", "-t", "t", "-H"};
    for (const std::string& key : keys)
      for (unsigned char b : RecordedBytes(recorded, section, key)) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02x", b);
        args.emplace_back(hex);
      }
    tmux->Tmux(args);
  }
  // Enter on the field, back to the menu, F10: the settings are saved and the program ends.
  void SaveAndExit(const std::string& section) {
    Send(section, {"Enter"});
    Send(section, {"F1"});
    ASSERT_TRUE(tmux->WaitForAt(19, 21, kPrompt)) << tmux->Dump();
    Send(section, {"F10"});
    ASSERT_TRUE(tmux->WaitForEnd()) << tmux->Dump();
  }
  // TOVA.CNF is the defaults with the rate as typed.
  void ExpectSavedRate(const std::string& rate) {
    Settings want;
    LoadDefaults(want);
    want[slot::kTaxRate] = rate;
    EXPECT_EQ(ReadFile(dir / kSettingsFileName), SettingsFileBytes(want));
  }

  TempDir dir;
  std::unique_ptr<TmuxSession> tmux;
  const std::vector<RecordedKey> recorded = ReadRecordedKeys("emulator-keys.txt");
};

// st sends Del as CSI P (F1) outside keypad-transmit mode; in it, CSI 3 ~.
TEST_F(EmulatorKeysOnATerminal, StInTheModeTheProgramSetsEditsTheRate) {
  Start("st-256color");
  ASSERT_EQ(Flag("keypad_cursor_flag"), "1\n") << "smkx reached the terminal";
  const std::string st = "st keypad-transmit";
  Send(st, {"s"});
  ASSERT_TRUE(tmux->WaitFor(kRateLabel + ".05---")) << tmux->Dump();
  Send(st, {"End", "BS", "Home", "Del"});
  ASSERT_TRUE(tmux->WaitFor(kRateLabel + "0-----")) << tmux->Dump();
  Send(st, {"KP5"});
  tmux->Text("7");
  ASSERT_TRUE(tmux->WaitFor(kRateLabel + "57----")) << tmux->Dump();
  SaveAndExit(st);
  ExpectSavedRate("57");
}

// urxvt's Shift keys end in '$'; the key typed right after one is read too.
TEST_F(EmulatorKeysOnATerminal, UrxvtShiftKeysEditTheRateAndLoseNoKeyAfterThem) {
  Start("rxvt-unicode-256color");
  ASSERT_EQ(Flag("keypad_flag"), "1\n") << "smkx reached the terminal";
  const std::string urxvt = "urxvt keypad-transmit";
  Send(urxvt, {"s"});
  ASSERT_TRUE(tmux->WaitFor(kRateLabel + ".05---")) << tmux->Dump();
  Send(urxvt, {"S-End", "BS", "S-Home"});
  ASSERT_TRUE(tmux->WaitFor(kRateLabel + ".0----")) << tmux->Dump();
  Send(urxvt, {"S-Del", "KP5"});
  ASSERT_TRUE(tmux->WaitFor(kRateLabel + "5-----")) << tmux->Dump();
  SaveAndExit(urxvt);
  ExpectSavedRate("5");
}

}  // namespace
}  // namespace tova::test
