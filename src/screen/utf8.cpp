#include "screen/utf8.h"

#include <cstdint>

namespace tova {
namespace {

// How many bytes a sequence starting with the lead takes, as the lead's bit pattern announces
// (the five- and six-byte forms of the first UTF-8 included, so that they too go as one unit);
// 1 for a byte that starts nothing.
size_t AnnouncedLength(uint8_t lead) {
  if (lead >= 0xFE || (lead >= 0x80 && lead < 0xC0)) return 1;
  if (lead >= 0xFC) return 6;
  if (lead >= 0xF8) return 5;
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  return 2;
}

bool Continuation(char byte) {
  return (static_cast<uint8_t>(byte) & 0xC0) == 0x80;
}

// The smallest code point that needs a sequence of each length (0 to 4 bytes).
constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};

bool Encodable(char32_t ch, size_t length) {
  if (length > 4 || ch < kSmallest[length] || ch > 0x10FFFF) return false;
  return ch < 0xD800 || ch > 0xDFFF;
}

}  // namespace

Utf8Step DecodeUtf8(std::string_view bytes) {
  const auto lead = static_cast<uint8_t>(bytes[0]);
  if (lead < 0x80) return {Utf8Step::kChar, 1, lead};
  const size_t want = AnnouncedLength(lead);
  if (want == 1) return {Utf8Step::kInvalid, 1};
  char32_t ch = lead & (0x7F >> want);
  size_t n = 1;
  for (; n < want && n < bytes.size() && Continuation(bytes[n]); ++n)
    ch = (ch << 6) | (static_cast<uint8_t>(bytes[n]) & 0x3F);
  if (n < want && n == bytes.size()) return {Utf8Step::kIncomplete, n};
  if (n < want || !Encodable(ch, want)) return {Utf8Step::kInvalid, n};
  return {Utf8Step::kChar, n, ch};
}

}  // namespace tova
