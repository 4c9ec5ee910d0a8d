/*
 * Feeds scripted input to a console and tallies recorded sounds, so that a test can drive a
 * program with nobody at the keyboard.
 */
#include "testkit/test_console.h"

namespace tova::test {

// The watchers run before the check for an empty script, so they also see the wait that ends in
// ScriptExhausted.
Input ScriptedKeyboard::Read() {
  for (const std::function<void()>& watch : watchers_) watch();
  if (keys_.empty()) throw ScriptExhausted();
  Input input = std::move(keys_.front().input);
  keys_.pop_front();
  return input;
}

void ScriptedKeyboard::DiscardPending() {
  ++discards;
  while (!keys_.empty() && keys_.front().typedAhead) keys_.pop_front();
}

int RecordingSound::Count(SoundKind kind) const {
  int n = 0;
  for (const SoundEvent& e : events) n += e.kind == kind;
  return n;
}

int RecordingSound::Beeps() const {
  int n = 0;
  for (const SoundEvent& e : events) n += e == SoundEvent{SoundKind::kTone, 100, 1};
  return n;
}

void TestConsole::Keys(std::initializer_list<Input> inputs) {
  for (const Input& input : inputs) keyboard.Add(input);
}

void TestConsole::Type(std::string_view text) {
  for (char c : text) keyboard.Add(std::string(1, c));
}

}  // namespace tova::test
