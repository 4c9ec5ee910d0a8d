#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/key_decoder.h"
#include "screen/input.h"

namespace tova {
// How a failed expectation shows an input: a click by its cell, a key by its bytes.
void PrintTo(const Input& input, std::ostream* out);
}  // namespace tova

namespace tova::test {

// The moment the bytes of KeysOf arrive.
inline constexpr KeyDecoder::Time kT0{};

// Every key and click the decoder (with the learned keys) yields for bytes that arrived at
// once at kT0, asked long after.
std::vector<Input> KeysOf(std::string_view bytes, std::vector<LearnedKey> learned = {});

}  // namespace tova::test
