#include "testkit/test_console.h"

namespace tova::test {

std::string ScriptedKeyboard::ReadKey() {
  for (const std::function<void()>& watch : watchers_) watch();
  if (keys_.empty()) throw ScriptExhausted();
  std::string key = std::move(keys_.front().text);
  keys_.pop_front();
  return key;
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

void TestConsole::Keys(std::initializer_list<std::string> keys) {
  for (const std::string& k : keys) keyboard.Add(k);
}

void TestConsole::Type(std::string_view text) {
  for (char c : text) keyboard.Add(std::string(1, c));
}

}  // namespace tova::test
