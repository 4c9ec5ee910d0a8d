#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/keys_of.h"
#include "screen/keys.h"

namespace tova {
namespace {

using test::KeysOf;

using namespace std::chrono_literals;
using Time = KeyDecoder::Time;

const Time t0{};

std::string X(int scan) {
  return ExtendedKey(scan);
}

std::string Show(std::string_view s) {
  std::string out;
  for (unsigned char c : s)
    out += c >= 32 && c < 127 ? std::string(1, c) : "<" + std::to_string(c) + ">";
  return out;
}

struct Row {
  std::string bytes;
  std::string key;
};

// What tmux and xterm deliver, each sequence one key.
const Row kXtermRows[] = {
    {"\r", "\r"},
    {"\033", "\033"},
    {"\x7f", "\b"},
    {"\b", "\b"},
    {"\t", "\t"},
    {"\033[Z", X(15)},
    {"\x01", "\x01"},
    {"\x03", "\x03"},
    {"\x11", "\x11"},
    {"\x13", "\x13"},
    {"\x16", "\x16"},
    {"\x1a", "\x1a"},
    {"\033OP", X(59)},
    {"\033OQ", X(60)},
    {"\033OR", X(61)},
    {"\033OS", X(62)},
    {"\033[15~", X(63)},
    {"\033[17~", X(64)},
    {"\033[18~", X(65)},
    {"\033[19~", X(66)},
    {"\033[20~", X(67)},
    {"\033[21~", X(68)},
    {"\033[23~", X(133)},
    {"\033[24~", X(134)},
    {"\033[1;2P", X(84)},
    {"\033[1;2S", X(87)},
    {"\033[1;5P", X(94)},
    {"\033[1;5Q", X(95)},
    {"\033[1;3P", X(104)},
    {"\033[1;3R", X(106)},
    {"\033[15;2~", X(88)},
    {"\033[21;2~", X(93)},
    {"\033[23;2~", X(135)},
    {"\033[24;2~", X(136)},
    {"\033[17;5~", X(99)},
    {"\033[23;5~", X(137)},
    {"\033[24;5~", X(138)},
    {"\033[21;3~", X(113)},
    {"\033[23;3~", X(139)},
    {"\033[24;3~", X(140)},
    {"\033[1~", X(71)},
    {"\033[4~", X(79)},
    {"\033[H", X(71)},
    {"\033[F", X(79)},
    {"\033OH", X(71)},
    {"\033OF", X(79)},
    {"\033[2~", X(82)},
    {"\033[3~", X(83)},
    {"\033[5~", X(73)},
    {"\033[6~", X(81)},
    {"\033[A", X(72)},
    {"\033[B", X(80)},
    {"\033[C", X(77)},
    {"\033[D", X(75)},
    {"\033OA", X(72)},
    {"\033OB", X(80)},
    {"\033OC", X(77)},
    {"\033OD", X(75)},
    {"\033[1;5D", X(115)},
    {"\033[1;5C", X(116)},
    {"\033[1;5A", X(141)},
    {"\033[1;5B", X(145)},
    {"\033[1;5H", X(119)},
    {"\033[1;5F", X(117)},
    {"\033[5;5~", X(132)},
    {"\033[6;5~", X(118)},
    {"\033[2;5~", X(146)},
    {"\033[3;5~", X(147)},
    {"\033[1;2D", X(75)},
    {"\033[1;2A", X(72)},
    {"\033[1;3A", X(152)},
    {"\033[1;3D", X(155)},
    {"\033[1;3C", X(157)},
    {"\033[1;3B", X(160)},
    {"\033a", X(30)},
    {"\033A", X(30)},
    {"\033q", X(16)},
    {"\033p", X(25)},
    {"\033l", X(38)},
    {"\033z", X(44)},
    {"\033m", X(50)},
    {"\0331", X(120)},
    {"\0339", X(128)},
    {"\0330", X(129)},
    {"\033\x7f", X(14)},
    {"\033\b", X(14)},
    {"\033\r", X(28)},
    {"\033\033", X(1)},
    // Ctrl and Alt together: the PC gives Alt precedence; Ctrl and Shift: Ctrl.
    {"\033[1;7P", X(104)},
    {"\033[1;6D", X(115)},
};

// The Linux console, rxvt and PuTTY.
const Row kOtherTerminalRows[] = {
    {"\033[[A", X(59)},  {"\033[[B", X(60)},  {"\033[[C", X(61)},     {"\033[[D", X(62)},
    {"\033[[E", X(63)},  {"\033[11~", X(59)}, {"\033[12~", X(60)},    {"\033[13~", X(61)},
    {"\033[14~", X(62)}, {"\033[7~", X(71)},  {"\033[8~", X(79)},     {"\033[2^", X(146)},
    {"\033[a", X(72)},   {"\033Od", X(115)},  {"\033\033[A", X(152)}, {"\033\033OP", X(104)},
    {"\033O5P", X(94)},  {"\033OM", "\r"},
};

// Typed characters: code page 437 bytes, or the untypable key.
const Row kCharacterRows[] = {
    {"a", "a"},
    {"~", "~"},
    {"\xc3\xa9", "\x82"},             // é
    {"\xc2\xbd", "\xab"},             // ½
    {"\xe2\x95\x94", "\xc9"},         // ╔
    {"\xc2\xa0", "\xff"},             // no-break space
    {"\xe2\x82\xac", kKeyUntypable},  // € has no byte
    {"\xf0\x9f\x98\x80", kKeyUntypable},
    {"\xe2\x98\xba", kKeyUntypable},  // ☺ shows for byte 1, which no one types
    {"\xff", kKeyUntypable},
    {"\xc0\xa1", kKeyUntypable},              // an over-long form
    {"\xed\xa0\x80", kKeyUntypable},          // a surrogate
    {"\xf8\x88\x80\x80\x80", kKeyUntypable},  // a five-byte form, one key
    {std::string(1, '\0'), X(3)},
    {"\033\xc3\xa9", kKeyUntypable},  // Alt with é
    {"\033\x01", kKeyUntypable},
};

void ExpectRows(const Row* rows, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    std::vector<std::string> want{rows[i].key};
    EXPECT_EQ(KeysOf(rows[i].bytes), want) << Show(rows[i].bytes);
  }
}

TEST(KeyDecoder, EveryXtermAndTmuxSequenceIsOneKey) {
  ExpectRows(kXtermRows, std::size(kXtermRows));
}

TEST(KeyDecoder, LinuxConsoleRxvtAndPuttyAliases) {
  ExpectRows(kOtherTerminalRows, std::size(kOtherTerminalRows));
}

TEST(KeyDecoder, CharactersBecomeCodePage437Bytes) {
  ExpectRows(kCharacterRows, std::size(kCharacterRows));
}

TEST(KeyDecoder, KeysInOneReadComeOutInOrder) {
  // b, F1, Up, capital theta, Ctrl-Left and Enter, as a fast typist's keys arrive in one read
  const std::vector<std::string> want{"b", X(59), X(72), "\xe9", X(115), "\r"};
  EXPECT_EQ(KeysOf("b\033OP\033[A\xce\x98\033[1;5D\r"), want);
}

TEST(KeyDecoder, SequencesSplitOverReadsAreOneKey) {
  const std::vector<std::pair<std::string, std::string>> splits = {
      {"\033", "[1;5D"}, {"\033[1;", "5D"}, {"\033[1", "5~"}, {"\033O", "P"},
      {"\xc3", "\xa9"},  {"\033[", "[A"},   {"\033", "a"},
  };
  const std::vector<std::string> want = {X(115), X(115), X(63), X(59), "\x82", X(59), X(30)};
  for (size_t i = 0; i < splits.size(); ++i) {
    KeyDecoder d;
    d.Feed(splits[i].first, t0);
    EXPECT_EQ(d.Next(t0 + 5ms), std::nullopt) << i;
    d.Feed(splits[i].second, t0 + 10ms);
    EXPECT_EQ(d.Next(t0 + 10ms), want[i]) << i;
    EXPECT_EQ(d.Next(t0 + 1s), std::nullopt) << i;
  }
}

TEST(KeyDecoder, LoneEscIsTheEscKeyOnceTheDelayHasPassed) {
  KeyDecoder d;
  EXPECT_EQ(d.Deadline(), std::nullopt);
  d.Feed("\033", t0);
  EXPECT_EQ(d.Next(t0 + 24ms), std::nullopt);
  EXPECT_EQ(d.Deadline(), t0 + KeyDecoder::kEscDelay);
  EXPECT_EQ(d.Next(t0 + 25ms), kKeyEsc);
  EXPECT_EQ(d.Deadline(), std::nullopt);
}

TEST(KeyDecoder, EscAndAByteThatCameLaterAreTwoKeysEvenIfReadTogether) {
  KeyDecoder d;
  d.Feed("\033", t0);
  d.Feed("a", t0 + 30ms);
  EXPECT_EQ(d.Next(t0 + 30ms), kKeyEsc);
  EXPECT_EQ(d.Next(t0 + 30ms), "a");

  KeyDecoder alt;
  alt.Feed("\033", t0);
  alt.Feed("a", t0 + 20ms);
  EXPECT_EQ(alt.Next(t0 + 20ms), X(30));

  KeyDecoder twice;  // Esc pressed twice, slowly: two Esc keys, not Alt-Esc
  twice.Feed("\033", t0);
  twice.Feed("\033", t0 + 100ms);
  EXPECT_EQ(twice.Next(t0 + 100ms), kKeyEsc);
  EXPECT_EQ(twice.Next(t0 + 110ms), std::nullopt);
  EXPECT_EQ(twice.Next(t0 + 125ms), kKeyEsc);
}

TEST(KeyDecoder, AStartedSequenceWaitsLongerThanALoneEsc) {
  KeyDecoder d;
  d.Feed("\033[1;5", t0);
  EXPECT_EQ(d.Next(t0 + 100ms), std::nullopt);
  d.Feed("D", t0 + 120ms);
  EXPECT_EQ(d.Next(t0 + 120ms), X(115));
}

TEST(KeyDecoder, UnknownAndUnfinishedSequencesNeverLeakAsCharacters) {
  const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
      {"\033[99~x", {"x"}},   // no such key number
      {"\033[?1;2c", {}},     // a device-attributes answer
      {"\033[<0;12;5m", {}},  // a mouse button let go
      {"\033[1;2;3;4;5;6;7;8;9;10;11;12Xy", {"y"}},
      {"\033[1:5A", {}},  // sub-parameters
      {"\033Oz", {}},
      {"\033[[Z", {}},
      {"\033[15;5", {}},           // never finished
      {"\033[1\x01", {"\x01"}},    // cut short by a control byte
      {"\033[1\033[A", {X(72)}},   // cut short by the next sequence
      {"\033[", {kKeyUntypable}},  // Alt-[ has no key here
      {"\033O", {X(24)}},          // Alt-O
      {"\xc3", {kKeyUntypable}},   // half a character
  };
  for (const auto& [bytes, want] : cases) EXPECT_EQ(KeysOf(bytes), want) << Show(bytes);
}

}  // namespace
}  // namespace tova
