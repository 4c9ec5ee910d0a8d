/*
 * Feeds bytes to a fresh decoder at one instant and drains it a second later, so that a lone Esc
 * comes out too, and prints inputs for failed expectations.
 */
#include "platform/keys_of.h"

#include <chrono>
#include <utility>

namespace tova {

void PrintTo(const Input& input, std::ostream* out) {
  if (const ClickCell* c = input.click()) {
    *out << "click at " << c->row << "," << c->col;
    return;
  }
  *out << "key";
  // Unsigned, so that byte 0x82 prints as 130, not as a negative number.
  for (unsigned char b : *input.key()) *out << ' ' << static_cast<int>(b);
}

}  // namespace tova

namespace tova::test {

std::vector<Input> KeysOf(std::string_view bytes, std::vector<LearnedKey> learned) {
  KeyDecoder d(std::move(learned));
  d.Feed(bytes, kT0);
  std::vector<Input> keys;
  while (auto k = d.Next(kT0 + std::chrono::seconds(1))) keys.push_back(*k);
  return keys;
}

}  // namespace tova::test
