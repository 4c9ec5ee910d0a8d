#pragma once

#include <deque>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "screen/console.h"
#include "screen/keys.h"

namespace tova::test {

// Thrown at the first key wait after the script's last key. A test that meets it fails
// instead of hanging; the tour of the screens ends its run there.
struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("the program waited for a key after the script ended") {}
};

// A keyboard that plays back a script of keys and clicks.
class ScriptedKeyboard : public Keyboard {
 public:
  Input Read() override;
  // Drops the keys at the front of the script that were typed ahead.
  void DiscardPending() override;
  // A key text, or Input::Click with a cell of the screen.
  void Add(Input input) { keys_.push_back({std::move(input), false}); }
  // A key typed before the program asks for it (while it plays a tone, say): read as any
  // other unless the program discards what was typed ahead first.
  void AddTypedAhead(std::string key) { keys_.push_back({std::move(key), true}); }
  size_t Remaining() const { return keys_.size(); }
  int discards = 0;

  // Adds a watcher called before every read, in the order they were added: it may look at
  // the screen, or change the world, while the program waits.
  void OnRead(std::function<void()> watcher) { watchers_.push_back(std::move(watcher)); }

 private:
  struct Scripted {
    Input input;
    bool typedAhead;
  };
  std::deque<Scripted> keys_;
  std::vector<std::function<void()>> watchers_;
};

enum class SoundKind { kTone, kBell, kSystemBeep };
struct SoundEvent {
  SoundKind kind;
  int hz = 0;
  int ticks = 0;
  bool operator==(const SoundEvent&) const = default;
};

class RecordingSound : public Sound {
 public:
  void Tone(int hz, int ticks) override { events.push_back({SoundKind::kTone, hz, ticks}); }
  void Bell() override { events.push_back({SoundKind::kBell}); }
  void SystemBeep() override { events.push_back({SoundKind::kSystemBeep}); }
  int Count(SoundKind kind) const;
  int Beeps() const;  // the 100 Hz one-tick tone
  std::vector<SoundEvent> events;
};

// Keeps every screen presented, the last one being the screen at the latest key wait.
class RecordingDisplay : public Display {
 public:
  void Present(const Screen& screen) override { presented.push_back(screen); }
  int presents() const { return static_cast<int>(presented.size()); }
  std::vector<Screen> presented;
};

// Key names for scripts.
namespace key {
inline const std::string Enter = "\r";
inline const std::string Esc = "\x1b";
inline const std::string Tab = "\t";
inline const std::string Backspace = "\x7f";
inline std::string Ctrl(char letter) {
  return std::string(1, static_cast<char>(letter & 0x1f));
}
inline const std::string F1 = ExtendedKey(scan::kF1);
inline const std::string F10 = ExtendedKey(scan::kF10);
inline const std::string Up = ExtendedKey(scan::kUp);
inline const std::string Down = ExtendedKey(scan::kDown);
inline const std::string Left = ExtendedKey(scan::kLeft);
inline const std::string Right = ExtendedKey(scan::kRight);
inline const std::string Home = ExtendedKey(scan::kHome);
inline const std::string End = ExtendedKey(scan::kEnd);
inline const std::string Ins = ExtendedKey(scan::kIns);
inline const std::string Del = ExtendedKey(scan::kDel);
inline const std::string PgUp = ExtendedKey(scan::kPgUp);
inline const std::string PgDn = ExtendedKey(scan::kPgDn);
inline const std::string ShiftTab = ExtendedKey(scan::kShiftTab);
inline const std::string CtrlLeft = ExtendedKey(scan::kCtrlLeft);
inline const std::string CtrlRight = ExtendedKey(scan::kCtrlRight);
inline const std::string CtrlEnd = ExtendedKey(scan::kCtrlEnd);
inline std::string F(int n) {
  return ExtendedKey(FunctionKeyScan(n));
}
}  // namespace key

// A console over a scripted keyboard, a recording sound and a recording display.
class TestConsole {
 public:
  TestConsole() : console(keyboard, sound, display) {}

  // Each argument is one key text or click; Type adds every character of a text as its own
  // key.
  void Keys(std::initializer_list<Input> inputs);
  void Type(std::string_view text);

  Screen& screen() { return console.screen(); }

  ScriptedKeyboard keyboard;
  RecordingSound sound;
  RecordingDisplay display;
  Console console;
};

}  // namespace tova::test
