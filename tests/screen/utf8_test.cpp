#include "screen/utf8.h"

#include <gtest/gtest.h>

#include <string>

#include "screen/cp437.h"

namespace tova {
namespace {

struct Case {
  std::string bytes;
  Utf8Step::Kind kind;
  size_t length;
  char32_t ch;
};

constexpr auto kChar = Utf8Step::kChar;
constexpr auto kInvalid = Utf8Step::kInvalid;
constexpr auto kIncomplete = Utf8Step::kIncomplete;

// The edges of each length, then every way a sequence can fail to be UTF-8.
const Case kCases[] = {
    {"A", kChar, 1, 'A'},
    {std::string(1, '\0'), kChar, 1, 0},
    {"\x7f", kChar, 1, 0x7F},
    {"\xc2\x80", kChar, 2, 0x80},
    {"\xdf\xbf", kChar, 2, 0x7FF},
    {"\xe0\xa0\x80", kChar, 3, 0x800},
    {"\xed\x9f\xbf", kChar, 3, 0xD7FF},
    {"\xee\x80\x80", kChar, 3, 0xE000},
    {"\xef\xbf\xbf", kChar, 3, 0xFFFF},
    {"\xf0\x90\x80\x80", kChar, 4, 0x10000},
    {"\xf4\x8f\xbf\xbf", kChar, 4, 0x10FFFF},
    {"\xc3\xa9rest", kChar, 2, 0xE9},
    // over-long forms
    {"\xc0\xae", kInvalid, 2, 0},
    {"\xc1\xa1", kInvalid, 2, 0},
    {"\xc0\x80", kInvalid, 2, 0},
    {"\xe0\x80\xaf", kInvalid, 3, 0},
    {"\xe0\x9f\xbf", kInvalid, 3, 0},
    {"\xf0\x8f\xbf\xbf", kInvalid, 4, 0},
    // surrogates, and beyond U+10FFFF
    {"\xed\xa0\x80", kInvalid, 3, 0},
    {"\xed\xbf\xbf", kInvalid, 3, 0},
    {"\xf4\x90\x80\x80", kInvalid, 4, 0},
    {"\xf5\x80\x80\x80", kInvalid, 4, 0},
    {"\xf7\xbf\xbf\xbf", kInvalid, 4, 0},
    // the five- and six-byte forms go as one unit, bytes that start nothing alone
    {"\xf8\x88\x80\x80\x80", kInvalid, 5, 0},
    {"\xfc\x84\x80\x80\x80\x80", kInvalid, 6, 0},
    {"\xfe\x80", kInvalid, 1, 0},
    {"\xff", kInvalid, 1, 0},
    {"\x80", kInvalid, 1, 0},
    {"\xbf\xbf", kInvalid, 1, 0},
    // cut short by a byte that continues nothing
    {"\xc3"
     "A",
     kInvalid, 1, 0},
    {"\xe2\x82"
     "A",
     kInvalid, 2, 0},
    {"\xf0\x9f\x98\xc3\xa9", kInvalid, 3, 0},
    // the bytes end inside a unit
    {"\xc3", kIncomplete, 1, 0},
    {"\xe2\x82", kIncomplete, 2, 0},
    {"\xf0\x9f\x98", kIncomplete, 3, 0},
    {"\xc0", kIncomplete, 1, 0},
    {"\xed\xa0", kIncomplete, 2, 0},
};

std::string Hex(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes) out += std::to_string(c) + " ";
  return out;
}

TEST(Utf8, ValidAndInvalidSequences) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(Hex(c.bytes));
    const Utf8Step step = DecodeUtf8(c.bytes);
    EXPECT_EQ(step.kind, c.kind);
    EXPECT_EQ(step.length, c.length);
    if (c.kind == kChar) {
      EXPECT_EQ(step.ch, c.ch);
    }
  }
}

// Every code point that UTF-8 can carry comes back from its own encoding.
TEST(Utf8, EveryScalarValueRoundTrips) {
  for (char32_t ch = 0; ch <= 0x10FFFF; ++ch) {
    if (ch >= 0xD800 && ch <= 0xDFFF) continue;
    const std::string bytes = EncodeUtf8(ch);
    const Utf8Step step = DecodeUtf8(bytes);
    ASSERT_EQ(step.kind, kChar) << std::hex << static_cast<uint32_t>(ch);
    ASSERT_EQ(step.length, bytes.size());
    ASSERT_EQ(step.ch, ch);
  }
}

// What a script gives: text that is not UTF-8 is told from a character code page 437 lacks.
TEST(Utf8, TextToCodePage437TellsBrokenTextFromMissingCharacters) {
  struct Text {
    std::string utf8;
    std::string bytes;
    std::string firstRefused;
    bool notUtf8;
  };
  const Text texts[] = {
      {"B\xc3\xb6rse\t", "B\x94rse\t", "", false},
      {"\xc0\xae"
       "07",
       "?07", "\xc0", true},
      {"\xc1\xa1", "?", "\xc1", true},
      {"\xf8\x88\x80\x80\x80"
       "a",
       "?a", "\xf8", true},
      {"\xed\xa0\x80", "?", "\xed", true},
      {"\xf4\x90\x80\x80", "?", "\xf4", true},
      {"\xfc\x84\x80\x80\x80\x80", "?", "\xfc", true},
      {"ab\xe2\x82", "ab?", "\xe2", true},
      {"\xe2\x82\xac\xff", "??", "\xe2\x82\xac", false},
  };
  for (const Text& t : texts) {
    SCOPED_TRACE(Hex(t.utf8));
    const Cp437Text text = ConvertUtf8ToCp437(t.utf8);
    EXPECT_EQ(text.bytes, t.bytes);
    EXPECT_EQ(text.firstRefused, t.firstRefused);
    EXPECT_EQ(text.notUtf8, t.notUtf8);
  }
}

}  // namespace
}  // namespace tova
