#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/keys_of.h"
#include "screen/keys.h"

namespace tova {
namespace {

using test::KeysOf;

using namespace std::chrono_literals;
using namespace scan;
using Time = KeyDecoder::Time;

// An arbitrary start; only the distances from it matter.
const Time t0{};

// Shortens the tables: the key string the decoder should give for a scan code.
std::string X(int scan) {
  return ExtendedKey(scan);
}

// Makes bytes readable in a failure message: printable ASCII stays, other bytes become decimal
// numbers, so ESC followed by [A shows as <27>[A.
std::string Show(std::string_view s) {
  std::string out;
  for (unsigned char c : s)
    out += c >= 32 && c < 127 ? std::string(1, c) : "<" + std::to_string(c) + ">";
  return out;
}

// The bytes as the terminal sends them, and the one key they must become.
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
    {"\033[Z", X(kShiftTab)},
    {"\x01", "\x01"},
    {"\x03", "\x03"},
    {"\x11", "\x11"},
    {"\x13", "\x13"},
    {"\x16", "\x16"},
    {"\x1a", "\x1a"},
    {"\033OP", X(kF1)},
    {"\033OQ", X(kF1 + 1)},
    {"\033OR", X(kF1 + 2)},
    {"\033OS", X(kF1 + 3)},
    {"\033[15~", X(kF1 + 4)},
    {"\033[17~", X(kF1 + 5)},
    {"\033[18~", X(kF1 + 6)},
    {"\033[19~", X(kF1 + 7)},
    {"\033[20~", X(kF1 + 8)},
    {"\033[21~", X(kF10)},
    {"\033[23~", X(kF11)},
    {"\033[24~", X(kF12)},
    {"\033[1;2P", X(kShiftF1)},
    {"\033[1;2S", X(kShiftF1 + 3)},
    {"\033[1;5P", X(kCtrlF1)},
    {"\033[1;5Q", X(kCtrlF1 + 1)},
    {"\033[1;3P", X(kAltF1)},
    {"\033[1;3R", X(kAltF1 + 2)},
    {"\033[15;2~", X(kShiftF1 + 4)},
    {"\033[21;2~", X(kShiftF1 + 9)},
    {"\033[23;2~", X(kShiftF11)},
    {"\033[24;2~", X(kShiftF12)},
    {"\033[17;5~", X(kCtrlF1 + 5)},
    {"\033[23;5~", X(kCtrlF11)},
    {"\033[24;5~", X(kCtrlF12)},
    {"\033[21;3~", X(kAltF1 + 9)},
    {"\033[23;3~", X(kAltF11)},
    {"\033[24;3~", X(kAltF12)},
    {"\033[1~", X(kHome)},
    {"\033[4~", X(kEnd)},
    {"\033[H", X(kHome)},
    {"\033[F", X(kEnd)},
    {"\033OH", X(kHome)},
    {"\033OF", X(kEnd)},
    {"\033[2~", X(kIns)},
    {"\033[3~", X(kDel)},
    {"\033[5~", X(kPgUp)},
    {"\033[6~", X(kPgDn)},
    {"\033[A", X(kUp)},
    {"\033[B", X(kDown)},
    {"\033[C", X(kRight)},
    {"\033[D", X(kLeft)},
    {"\033OA", X(kUp)},
    {"\033OB", X(kDown)},
    {"\033OC", X(kRight)},
    {"\033OD", X(kLeft)},
    {"\033[1;5D", X(kCtrlLeft)},
    {"\033[1;5C", X(kCtrlRight)},
    {"\033[1;5A", X(kCtrlUp)},
    {"\033[1;5B", X(kCtrlDown)},
    {"\033[1;5H", X(kCtrlHome)},
    {"\033[1;5F", X(kCtrlEnd)},
    {"\033[5;5~", X(kCtrlPgUp)},
    {"\033[6;5~", X(kCtrlPgDn)},
    {"\033[2;5~", X(kCtrlIns)},
    {"\033[3;5~", X(kCtrlDel)},
    {"\033[1;2D", X(kLeft)},
    {"\033[1;2A", X(kUp)},
    {"\033[1;3A", X(kAltUp)},
    {"\033[1;3D", X(kAltLeft)},
    {"\033[1;3C", X(kAltRight)},
    {"\033[1;3B", X(kAltDown)},
    {"\033a", X(kAltA)},
    {"\033A", X(kAltA)},
    {"\033q", X(kAltQ)},
    {"\033p", X(kAltQ + 9)},
    {"\033l", X(kAltA + 8)},
    {"\033z", X(kAltZ)},
    {"\033m", X(kAltZ + 6)},
    {"\0331", X(kAlt1)},
    {"\0339", X(kAlt1 + 8)},
    {"\0330", X(kAlt0)},
    {"\033\x7f", X(kAltBackspace)},
    {"\033\b", X(kAltBackspace)},
    {"\033\r", X(kAltEnter)},
    {"\033\033", X(kAltEsc)},
    // Ctrl and Alt together: the PC gives Alt precedence; Ctrl and Shift: Ctrl.
    {"\033[1;7P", X(kAltF1)},
    {"\033[1;6D", X(kCtrlLeft)},
};

// The Linux console, rxvt and PuTTY.
const Row kOtherTerminalRows[] = {
    {"\033[[A", X(kF1)},       {"\033[[B", X(kF1 + 1)},  {"\033[[C", X(kF1 + 2)},
    {"\033[[D", X(kF1 + 3)},   {"\033[[E", X(kF1 + 4)},  {"\033[11~", X(kF1)},
    {"\033[12~", X(kF1 + 1)},  {"\033[13~", X(kF1 + 2)}, {"\033[14~", X(kF1 + 3)},
    {"\033[7~", X(kHome)},     {"\033[8~", X(kEnd)},     {"\033[2^", X(kCtrlIns)},
    {"\033[a", X(kUp)},        {"\033Od", X(kCtrlLeft)}, {"\033\033[A", X(kAltUp)},
    {"\033\033OP", X(kAltF1)}, {"\033O5P", X(kCtrlF1)},  {"\033OM", "\r"},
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
    {std::string(1, '\0'), X(kCtrlAt)},
    {"\033\xc3\xa9", kKeyUntypable},  // Alt with é
    {"\033\x01", kKeyUntypable},
};

void ExpectRows(const Row* rows, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    // A list of exactly one key, so a sequence that also leaks a trailing character fails, as does
    // one that yields nothing.
    std::vector<Input> want{rows[i].key};
    // The lone ESC row passes because KeysOf asks a second after arrival, when the wait for a
    // following byte is over.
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
  const std::vector<Input> want{"b", X(kF1), X(kUp), "\xe9", X(kCtrlLeft), "\r"};
  // Sixteen bytes become six keys: each sequence must end at its own last byte, and the two UTF-8
  // bytes CE 98 become the single code page 437 byte E9.
  EXPECT_EQ(KeysOf("b\033OP\033[A\xce\x98\033[1;5D\r"), want);
}

TEST(KeyDecoder, SequencesSplitOverReadsAreOneKey) {
  // Cut at each kind of place: after ESC, within the parameters, before the final letter, and
  // inside a UTF-8 character.
  const std::vector<std::pair<std::string, std::string>> splits = {
      {"\033", "[1;5D"}, {"\033[1;", "5D"}, {"\033[1", "5~"}, {"\033O", "P"},
      {"\xc3", "\xa9"},  {"\033[", "[A"},   {"\033", "a"},
  };
  const std::vector<std::string> want = {X(kCtrlLeft), X(kCtrlLeft), X(kF1 + 4), X(kF1),
                                         "\x82",       X(kF1),       X(kAltA)};
  for (size_t i = 0; i < splits.size(); ++i) {
    KeyDecoder d;
    d.Feed(splits[i].first, t0);
    // An unfinished start gives nothing yet, not even its ESC, since 5 ms is within the delay.
    EXPECT_EQ(d.Next(t0 + 5ms), std::nullopt) << i;
    d.Feed(splits[i].second, t0 + 10ms);
    EXPECT_EQ(d.Next(t0 + 10ms), want[i]) << i;
    // Nothing may be left over from the second part, even once every wait has run out.
    EXPECT_EQ(d.Next(t0 + 1s), std::nullopt) << i;
  }
}

TEST(KeyDecoder, LoneEscIsTheEscKeyOnceTheDelayHasPassed) {
  KeyDecoder d;
  // With no bytes waiting there is no time at which the caller has to ask again.
  EXPECT_EQ(d.Deadline(), std::nullopt);
  d.Feed("\033", t0);
  // At 24 ms a sequence could still follow; at 25 ms the same byte has become the Esc key. The
  // deadline tells the caller when to ask again if no more input comes.
  EXPECT_EQ(d.Next(t0 + 24ms), std::nullopt);
  EXPECT_EQ(d.Deadline(), t0 + KeyDecoder::kEscDelay);
  EXPECT_EQ(d.Next(t0 + 25ms), kKeyEsc);
  EXPECT_EQ(d.Deadline(), std::nullopt);
}

TEST(KeyDecoder, EscAndAByteThatCameLaterAreTwoKeysEvenIfReadTogether) {
  KeyDecoder d;
  d.Feed("\033", t0);
  d.Feed("a", t0 + 30ms);
  // Next was not called between the two feeds, so the decoder has to go by the arrival time of
  // each byte: 30 ms apart is over the delay and makes two keys, while 20 ms apart, below, makes
  // Alt-A.
  EXPECT_EQ(d.Next(t0 + 30ms), kKeyEsc);
  EXPECT_EQ(d.Next(t0 + 30ms), "a");

  KeyDecoder alt;
  alt.Feed("\033", t0);
  alt.Feed("a", t0 + 20ms);
  EXPECT_EQ(alt.Next(t0 + 20ms), X(kAltA));

  KeyDecoder twice;  // Esc pressed twice, slowly: two Esc keys, not Alt-Esc
  twice.Feed("\033", t0);
  twice.Feed("\033", t0 + 100ms);
  EXPECT_EQ(twice.Next(t0 + 100ms), kKeyEsc);
  // The second Esc has a delay of its own, counted from its arrival at 100 ms, so it is held at
  // 110 ms and given at 125 ms.
  EXPECT_EQ(twice.Next(t0 + 110ms), std::nullopt);
  EXPECT_EQ(twice.Next(t0 + 125ms), kKeyEsc);
}

TEST(KeyDecoder, AStartedSequenceWaitsLongerThanALoneEsc) {
  KeyDecoder d;
  d.Feed("\033[1;5", t0);
  // Four times the delay of a lone ESC has passed, yet the start is kept, because bytes after the
  // ESC already show that it is no Esc key. The final D then completes Ctrl-Left.
  EXPECT_EQ(d.Next(t0 + 100ms), std::nullopt);
  d.Feed("D", t0 + 120ms);
  EXPECT_EQ(d.Next(t0 + 120ms), X(kCtrlLeft));
}

TEST(KeyDecoder, UnknownAndUnfinishedSequencesNeverLeakAsCharacters) {
  const std::vector<std::pair<std::string, std::vector<Input>>> cases = {
      {"\033[99~x", {"x"}},   // no such key number
      {"\033[?1;2c", {}},     // a device-attributes answer
      {"\033[<0;12;5m", {}},  // a mouse button let go
      {"\033[1;2;3;4;5;6;7;8;9;10;11;12Xy", {"y"}},
      {"\033[1:5A", {}},  // sub-parameters
      {"\033Oz", {}},
      {"\033[[Z", {}},
      {"\033[15;5", {}},           // never finished
      {"\033[1\x01", {"\x01"}},    // cut short by a control byte
      {"\033[1\033[A", {X(kUp)}},  // cut short by the next sequence
      {"\033[", {kKeyUntypable}},  // Alt-[ has no key here
      {"\033O", {X(kAltQ + 8)}},   // Alt-O
      {"\033[?1;2$yq", {"q"}},     // a mode report: its '$' is no rxvt key's end
      {"\xc3", {kKeyUntypable}},   // half a character
  };
  for (const auto& [bytes, want] : cases) EXPECT_EQ(KeysOf(bytes), want) << Show(bytes);
}

// rxvt ends its Shift keys with '$', which the standard counts among the bytes before the end:
// the key is read at once, and the key typed next is a key of its own.
TEST(KeyDecoder, AnRxvtShiftKeyEndsAtItsDollarAndTheNextKeyStays) {
  EXPECT_EQ(KeysOf("\033[3$x\033[8$"), (std::vector<Input>{X(kDel), "x", X(kEnd)}));
  KeyDecoder d;
  d.Feed("\033[3$", t0);
  EXPECT_EQ(d.Next(t0), X(kDel)) << "decided without waiting";
  EXPECT_EQ(d.Deadline(), std::nullopt);
}

// The keys the terminal's entry names are read first: where they and the tables differ, the
// entry's key; a sequence begun waits for the rest of it.
TEST(KeyDecoder, LearnedKeysWinOverTheTablesAndWaitForTheirWholeSequence) {
  const std::vector<LearnedKey> linux = {{"\033\t", X(kShiftTab)}, {"\033[L", X(kIns)}};
  KeyDecoder d(linux);
  d.Feed("\033\t\033[L\033[3~", t0);
  EXPECT_EQ(d.Next(t0), X(kShiftTab));
  EXPECT_EQ(d.Next(t0), X(kIns));
  EXPECT_EQ(d.Next(t0), X(kDel)) << "the tables still read what the entry does not name";
  EXPECT_EQ(KeysOf("\033\t"), std::vector<Input>{kKeyUntypable}) << "Alt-Tab without the entry";

  KeyDecoder split({{"\033[[Z9", X(kF10)}});
  split.Feed("\033[[Z", t0);
  EXPECT_EQ(split.Next(t0 + 1ms), std::nullopt);
  split.Feed("9", t0 + 2ms);
  EXPECT_EQ(split.Next(t0 + 2ms), X(kF10));
  split.Clear();
  split.Feed("\033[[Z9", t0);
  EXPECT_EQ(split.Next(t0), X(kF10)) << "Clear keeps the learned keys";
}

}  // namespace
}  // namespace tova
