#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/key_decoder.h"

namespace tova::test {

// The moment the bytes of KeysOf arrive.
inline constexpr KeyDecoder::Time kT0{};

// Every key the decoder yields for bytes that arrived at once at kT0, asked long after.
std::vector<std::string> KeysOf(std::string_view bytes);

}  // namespace tova::test
