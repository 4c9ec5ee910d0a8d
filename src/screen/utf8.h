#pragma once

#include <cstddef>
#include <string_view>

namespace tova {

// The first character of UTF-8 bytes, strictly as RFC 3629 has it: no over-long forms, no
// surrogates, nothing above U+10FFFF (so the leads C0, C1 and F5-FF never start a character).
struct Utf8Step {
  enum Kind {
    kChar,        // ch, encoded in length bytes
    kInvalid,     // the first length bytes are not UTF-8
    kIncomplete,  // the bytes end inside the unit their lead announces: wait for the rest
  } kind;
  size_t length;
  char32_t ch = 0;
};

// bytes must not be empty. A byte sequence that is not UTF-8 is taken as one unit: its lead
// byte and the continuation bytes after it, as many as the lead announces. So a keyboard
// refuses it as one key, and a text shows one replacement for it.
Utf8Step DecodeUtf8(std::string_view bytes);

}  // namespace tova
