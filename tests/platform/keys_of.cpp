#include "platform/keys_of.h"

#include <chrono>

namespace tova::test {

std::vector<std::string> KeysOf(std::string_view bytes) {
  KeyDecoder d;
  d.Feed(bytes, kT0);
  std::vector<std::string> keys;
  while (auto k = d.Next(kT0 + std::chrono::seconds(1))) keys.push_back(*k);
  return keys;
}

}  // namespace tova::test
