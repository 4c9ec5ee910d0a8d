#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tova {

// The Unicode glyph a code page 437 byte shows on a PC screen, for every byte 0-255
// (0 shows as a blank, 1-31 and 127 as their symbol glyphs).
char32_t Cp437ToUnicode(uint8_t byte);

// The code page 437 byte for a character a user can type: ASCII 32-126 as itself and the
// characters of bytes 128-255; none for anything else.
std::optional<uint8_t> UnicodeToCp437(char32_t ch);

// UTF-8 encoding of one code point.
std::string EncodeUtf8(char32_t ch);

// UTF-8 text as code page 437 bytes. Each character with no byte, and each sequence that is not
// UTF-8 (DecodeUtf8's unit, cut short at the end of the text too), becomes '?'; the first of
// them is noted.
struct Cp437Text {
  std::string bytes;
  std::string firstRefused;  // its UTF-8, or the lead byte of what is not UTF-8; empty when none
  bool notUtf8 = false;      // the first refused was not UTF-8
};
Cp437Text ConvertUtf8ToCp437(std::string_view utf8);

// Decodes UTF-8 text into code page 437 bytes; a character with no byte becomes '?'.
std::string Utf8ToCp437(std::string_view utf8);

}  // namespace tova
