// The key decoder, fed any bytes: split delivery gives the same keys as the bytes in one read,
// every key is well formed, and held bytes always drain once their deadline has passed.
#include <fuzzer/FuzzedDataProvider.h>

#include <string>
#include <vector>

#include "fuzz_check.h"
#include "platform/key_decoder.h"

namespace {

using tova::Input;
using tova::KeyDecoder;
using namespace std::chrono_literals;

void TakeReady(KeyDecoder& d, KeyDecoder::Time now, std::vector<Input>& inputs) {
  while (auto input = d.Next(now)) {
    // A key is one character or an extended key.
    if (const std::string* key = input->key())
      FUZZ_CHECK(key->size() == 1 || (key->size() == 2 && (*key)[0] == '\0'));
    inputs.push_back(*input);
  }
}

// Asks at each deadline until nothing is held; every deadline lies ahead and makes progress.
void Drain(KeyDecoder& d, KeyDecoder::Time now, std::vector<Input>& keys) {
  for (int round = 0; auto deadline = d.Deadline(); ++round) {
    FUZZ_CHECK(round < 100000);
    FUZZ_CHECK(*deadline > now || round == 0);
    now = std::max(now, *deadline);
    const size_t before = keys.size();
    TakeReady(d, now, keys);
    const auto after = d.Deadline();
    FUZZ_CHECK(keys.size() > before || !after || *after > now);
  }
}

// Keys as terminfo entries name them, some a prefix of a built-in form or of one another
// (urxvt's Shift-Del, the Linux console's Shift-Tab, st's Del).
const std::vector<tova::LearnedKey> kLearned = {
    {"\x1b[3$", std::string{'\0', 83}},
    {"\x1b\t", std::string{'\0', 15}},
    {"\x1b[3~", std::string{'\0', 83}},
    {"\x1b[[A", std::string{'\0', 59}},
    {"\x1bOM", "\r"},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const bool learned = in.ConsumeBool();
  const std::string bytes = in.ConsumeRandomLengthString(4096);
  const KeyDecoder::Time t0{1h};
  const KeyDecoder fresh = learned ? KeyDecoder(kLearned) : KeyDecoder();

  KeyDecoder whole = fresh;
  std::vector<Input> wholeKeys;
  whole.Feed(bytes, t0);
  TakeReady(whole, t0, wholeKeys);
  Drain(whole, t0, wholeKeys);

  // The same bytes in pieces, all within a few milliseconds: quicker than any delay the
  // decoder waits for, so they must read as the same keys.
  KeyDecoder split = fresh;
  std::vector<Input> splitKeys;
  KeyDecoder::Time now = t0;
  for (size_t at = 0; at < bytes.size();) {
    const size_t n = in.ConsumeIntegralInRange<size_t>(1, bytes.size() - at);
    if (now < t0 + 20ms) now += std::chrono::microseconds(in.ConsumeIntegralInRange(0, 2000));
    split.Feed(std::string_view(bytes).substr(at, n), now);
    TakeReady(split, now, splitKeys);
    at += n;
  }
  Drain(split, now, splitKeys);
  FUZZ_CHECK(splitKeys == wholeKeys);
  return 0;
}
