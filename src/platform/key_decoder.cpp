#include "platform/key_decoder.h"

#include <algorithm>

#include "platform/mouse_report.h"
#include "platform/pc_keys.h"
#include "screen/cp437.h"
#include "screen/keys.h"
#include "screen/utf8.h"

namespace tova {
namespace {

constexpr char kEsc = '\x1b';
// Once a sequence has begun (Esc and its second byte within kEscDelay), the rest may be held up
// a little on a slow line; waiting longer for it costs nothing, leaking half of it as typed
// characters would.
constexpr std::chrono::milliseconds kSequenceDelay{250};

using Named = PcKey;
constexpr int kShiftBit = kPcShift;
constexpr int kAltBit = kPcAlt;
constexpr int kCtrlBit = kPcCtrl;

struct NumberKey {
  int number;
  Named key;
  int modifiers = 0;  // bits implied by the number itself
};
// CSI number ~. xterm, tmux, screen and the Linux console send 1-6 and 15-24; rxvt and PuTTY
// send F1-F4 as 11-14 and Home/End as 7/8. urxvt sends Shift-F3 to Shift-F10 as 25-34 (its
// Shift-F1 and Shift-F2 are 23 and 24, the same as F11 and F12, and read as those).
// clang-format off
constexpr NumberKey kTildeKeys[] = {
    {1, Named::kHome},  {2, Named::kIns},   {3, Named::kDel},   {4, Named::kEnd},
    {5, Named::kPgUp},  {6, Named::kPgDn},  {7, Named::kHome},  {8, Named::kEnd},
    {11, Named::kF1},   {12, Named::kF2},   {13, Named::kF3},   {14, Named::kF4},
    {15, Named::kF5},   {17, Named::kF6},   {18, Named::kF7},   {19, Named::kF8},
    {20, Named::kF9},   {21, Named::kF10},  {23, Named::kF11},  {24, Named::kF12},
    {25, Named::kF3, kShiftBit}, {26, Named::kF4, kShiftBit}, {28, Named::kF5, kShiftBit},
    {29, Named::kF6, kShiftBit}, {31, Named::kF7, kShiftBit}, {32, Named::kF8, kShiftBit},
    {33, Named::kF9, kShiftBit}, {34, Named::kF10, kShiftBit},
};
// clang-format on

struct FinalKey {
  char final;
  Named key;
  int modifiers;  // bits implied by the final byte itself
};
// CSI or SS3 with a letter: the cursor keys, Home/End (xterm) and F1-F4, in either form.
constexpr FinalKey kLetterKeys[] = {
    {'A', Named::kUp, 0},   {'B', Named::kDown, 0},     {'C', Named::kRight, 0},
    {'D', Named::kLeft, 0}, {'H', Named::kHome, 0},     {'F', Named::kEnd, 0},
    {'P', Named::kF1, 0},   {'Q', Named::kF2, 0},       {'R', Named::kF3, 0},
    {'S', Named::kF4, 0},   {'Z', Named::kShiftTab, 0},
};
// rxvt: CSI a-d are the Shift-arrows.
constexpr FinalKey kRxvtCsiKeys[] = {
    {'a', Named::kUp, kShiftBit},
    {'b', Named::kDown, kShiftBit},
    {'c', Named::kRight, kShiftBit},
    {'d', Named::kLeft, kShiftBit},
};
// rxvt: SS3 a-d are the Ctrl-arrows; SS3 M is the keypad's Enter in keypad-transmit mode.
constexpr FinalKey kSs3OnlyKeys[] = {
    {'a', Named::kUp, kCtrlBit},   {'b', Named::kDown, kCtrlBit}, {'c', Named::kRight, kCtrlBit},
    {'d', Named::kLeft, kCtrlBit}, {'M', Named::kKeypadEnter, 0},
};
// The keypad in keypad-transmit mode (xterm, tmux, the Linux console: SS3 p..y and the signs)
// where the terminal does not send its digits as digits: they type what they show, as on the
// PC with NumLock on.
struct KeypadChar {
  char final;
  char ch;
};
constexpr KeypadChar kKeypadChars[] = {
    {'p', '0'}, {'q', '1'}, {'r', '2'}, {'s', '3'}, {'t', '4'}, {'u', '5'},
    {'v', '6'}, {'w', '7'}, {'x', '8'}, {'y', '9'}, {'n', '.'}, {'k', '+'},
    {'m', '-'}, {'j', '*'}, {'o', '/'}, {'X', '='}, {'l', ','},
};

// The Linux console: CSI [ A .. CSI [ E are F1-F5.
constexpr FinalKey kLinuxConsoleKeys[] = {
    {'A', Named::kF1, 0}, {'B', Named::kF2, 0}, {'C', Named::kF3, 0},
    {'D', Named::kF4, 0}, {'E', Named::kF5, 0},
};
// rxvt marks modifiers of CSI number keys by the final byte instead of a parameter. '$' is an
// intermediate byte by the standard; after a lone number it ends an rxvt key (SequenceEnd).
constexpr FinalKey kRxvtTildeFinals[] = {
    {'~', Named::kF1, 0},
    {'$', Named::kF1, kShiftBit},
    {'^', Named::kF1, kCtrlBit},
    {'@', Named::kF1, kCtrlBit | kShiftBit},
};

template <size_t N>
const FinalKey* FindFinal(const FinalKey (&table)[N], char final) {
  for (const FinalKey& f : table)
    if (f.final == final) return &f;
  return nullptr;
}

// The numeric parameters of a sequence ("1;5" -> {1, 5}); empty ones count as 1. False when the
// parameter text is not of that plain form (private markers, sub-parameters).
bool Parameters(std::string_view text, std::vector<int>& out) {
  out.clear();
  if (text.empty()) return true;
  int value = 0;
  bool any = false;
  for (char c : text) {
    if (c == ';') {
      out.push_back(any ? value : 1);
      value = 0;
      any = false;
    } else if (c >= '0' && c <= '9') {
      value = std::min(value * 10 + (c - '0'), 10000);
      any = true;
    } else {
      return false;
    }
  }
  out.push_back(any ? value : 1);
  return true;
}

int ModifierBits(int parameter) {
  return parameter > 1 ? parameter - 1 : 0;
}

// What the bytes at the front of the buffer make: a key or a click, bytes to throw away, or
// nothing yet.
struct Match {
  enum Kind { kInput, kSkip, kNeedMore } kind;
  size_t length = 0;
  Input input = "";

  static Match Key(std::string k, size_t n) { return {kInput, n, std::move(k)}; }
  static Match Click(ClickCell cell, size_t n) {
    return {kInput, n, Input::Click(cell.row, cell.col)};
  }
  static Match Skip(size_t n) { return {kSkip, n}; }
  static Match NeedMore() { return {kNeedMore, 0}; }
};

// One character from position at: a control byte, ASCII, or a UTF-8 sequence turned into its
// code page 437 byte.
Match Character(std::string_view b, size_t at, bool timedOut) {
  auto lead = static_cast<uint8_t>(b[at]);
  if (lead == 0) return Match::Key(ExtendedKey(scan::kCtrlAt), 1);
  if (lead == 0x7f) return Match::Key("\b", 1);  // Backspace sent as DEL
  // alacritty sends the keypad's Enter as a line feed in either keypad mode. A PC gives it
  // only for Ctrl-Enter, which no screen takes; from a terminal it is taken as Enter.
  if (lead == '\n') return Match::Key(kKeyEnter, 1);
  if (lead < 0x80) return Match::Key(std::string(1, static_cast<char>(lead)), 1);
  const Utf8Step step = DecodeUtf8(b.substr(at));
  if (step.kind == Utf8Step::kIncomplete)
    return timedOut ? Match::Key(kKeyUntypable, step.length) : Match::NeedMore();
  std::optional<uint8_t> byte;
  if (step.kind == Utf8Step::kChar) byte = UnicodeToCp437(step.ch);
  if (!byte) return Match::Key(kKeyUntypable, step.length);
  return Match::Key(std::string(1, static_cast<char>(*byte)), step.length);
}

// Finds the end of a control sequence's body from position at: parameter bytes, intermediate
// bytes, then one final byte. Returns the final byte's position, or npos when more is needed;
// broken is set when a byte that cannot stand in a sequence cuts it short. rxvtDollar: a '$'
// right after digits alone ends the sequence, as rxvt's Shift keys (CSI 3 $) do; nothing else
// a terminal sends unasked has '$' there, and waiting for a final byte after it would take the
// next key typed as one.
size_t SequenceEnd(std::string_view b, size_t at, bool rxvtDollar, bool& broken) {
  broken = false;
  bool digitsOnly = true;
  for (size_t i = at; i < b.size(); ++i) {
    auto c = static_cast<uint8_t>(b[i]);
    if (c >= 0x40 && c <= 0x7e) return i;
    if (c == '$' && rxvtDollar && digitsOnly && i > at) return i;
    digitsOnly = digitsOnly && c >= '0' && c <= '9';
    if (c < 0x20 || c > 0x3f) {
      broken = true;
      return i;
    }
  }
  return std::string_view::npos;
}

// The body of a sequence that started at start, from position at: on return with nothing, end
// is the final byte's position and p the numeric parameters; otherwise what to do instead (wait
// for more, or throw away a broken or unreadable sequence).
std::optional<Match> Body(std::string_view b, size_t start, size_t at, bool rxvtDollar, size_t& end,
                          std::vector<int>& p) {
  bool broken = false;
  end = SequenceEnd(b, at, rxvtDollar, broken);
  if (end == std::string_view::npos) return Match::NeedMore();
  if (broken) return Match::Skip(end - start);
  if (!Parameters(b.substr(at, end - at), p)) return Match::Skip(end + 1 - start);
  return std::nullopt;
}

// CSI (Esc [) from position at, the byte after the '['.
Match DecodeCsi(std::string_view b, size_t start, size_t at, int extraBits) {
  if (at < b.size() && b[at] == '[') {  // the Linux console's F1-F5
    if (at + 1 >= b.size()) return Match::NeedMore();
    const FinalKey* f = FindFinal(kLinuxConsoleKeys, b[at + 1]);
    size_t n = at + 2 - start;
    return f ? Match::Key(PcKeyText(f->key, extraBits), n) : Match::Skip(n);
  }
  size_t end = 0;
  std::vector<int> p;
  if (std::optional<Match> m = Body(b, start, at, true, end, p)) return *m;
  size_t n = end + 1 - start;
  char final = b[end];
  if (const FinalKey* f = FindFinal(kRxvtTildeFinals, final)) {
    if (p.empty()) return Match::Skip(n);
    for (const NumberKey& k : kTildeKeys)
      if (k.number == p[0]) {
        int bits = k.modifiers | f->modifiers | extraBits | (p.size() > 1 ? ModifierBits(p[1]) : 0);
        return Match::Key(PcKeyText(k.key, bits), n);
      }
    return Match::Skip(n);
  }
  const FinalKey* f = FindFinal(kLetterKeys, final);
  if (!f) f = FindFinal(kRxvtCsiKeys, final);
  if (!f) return Match::Skip(n);
  int bits = f->modifiers | extraBits | (p.size() > 1 ? ModifierBits(p[1]) : 0);
  return Match::Key(PcKeyText(f->key, bits), n);
}

// SS3 (Esc O) from position at. Old xterms put a modifier before the final byte (Esc O 5 P).
Match DecodeSs3(std::string_view b, size_t start, size_t at, int extraBits) {
  size_t end = 0;
  std::vector<int> p;
  if (std::optional<Match> m = Body(b, start, at, false, end, p)) return *m;
  size_t n = end + 1 - start;
  const FinalKey* f = FindFinal(kLetterKeys, b[end]);
  if (!f) f = FindFinal(kSs3OnlyKeys, b[end]);
  if (!f && p.empty()) {
    for (const KeypadChar& k : kKeypadChars)
      if (k.final == b[end]) return Match::Key(std::string(1, k.ch), n);
  }
  if (!f) return Match::Skip(n);
  int bits = f->modifiers | extraBits | (p.empty() ? 0 : ModifierBits(p.back()));
  return Match::Key(PcKeyText(f->key, bits), n);
}

// A mouse report: a click is an input of its own, every other report is swallowed.
std::optional<Match> DecodeMouse(std::string_view b, bool timedOut) {
  const MouseReport r = ParseMouseReport(b, timedOut);
  if (r.kind == MouseReport::kNotMouse) return std::nullopt;
  if (r.kind == MouseReport::kNeedMore) return Match::NeedMore();
  return r.click ? Match::Click(*r.click, r.length) : Match::Skip(r.length);
}

// A key the terminal's terminfo entry names, at the front of the bytes: the longest one, or
// more to wait for while the bytes so far begin one.
//
// The entry is read before the built-in tables: where the two read one sequence differently,
// the entry wins, as it describes this very terminal while the tables gather the conventions
// of many. The Linux console's entry names Esc Tab as Shift-Tab (kcbt), which the tables read
// as Alt-Tab, a key the PC has no code for; the ansi entry names CSI L as Ins, which the tables
// do not know. Where the entry names nothing (the modified keys, the other keypad mode's
// forms), the tables read the bytes.
std::optional<Match> LearnedKeyAt(std::string_view b, const std::vector<LearnedKey>& learned,
                                  bool timedOut) {
  const LearnedKey* longest = nullptr;
  for (const LearnedKey& k : learned) {
    if (b.starts_with(k.bytes)) {
      if (!longest || k.bytes.size() > longest->bytes.size()) longest = &k;
    } else if (!timedOut && std::string_view(k.bytes).starts_with(b)) {
      return Match::NeedMore();
    }
  }
  if (!longest) return std::nullopt;
  return Match::Key(longest->key, longest->bytes.size());
}

// The first key of the bytes held. timedOut: nothing more will come to finish a sequence.
Match Decode(std::string_view b, const std::vector<KeyDecoder::Time>& times,
             const std::vector<LearnedKey>& learned, bool timedOut) {
  constexpr auto kEscDelay = KeyDecoder::kEscDelay;
  if (b[0] != kEsc) return Character(b, 0, timedOut);
  if (b.size() == 1) return timedOut ? Match::Key(kKeyEsc, 1) : Match::NeedMore();
  // An Esc and a byte that came only later are two keys.
  if (times[1] - times[0] > kEscDelay) return Match::Key(kKeyEsc, 1);
  if (std::optional<Match> m = LearnedKeyAt(b, learned, timedOut)) return *m;
  Match m = Match::NeedMore();
  if (b[1] == '[') {
    std::optional<Match> mouse = DecodeMouse(b, timedOut);
    m = mouse ? *mouse : DecodeCsi(b, 0, 2, 0);
  } else if (b[1] == 'O') {
    m = DecodeSs3(b, 0, 2, 0);
  } else if (b[1] == kEsc) {
    // rxvt sends Alt with a cursor or function key as Esc and the key's own sequence.
    if (b.size() == 2) return timedOut ? Match::Key(AltCharacterKey(kEsc), 2) : Match::NeedMore();
    if (times[2] - times[1] > kEscDelay || (b[2] != '[' && b[2] != 'O'))
      return Match::Key(AltCharacterKey(kEsc), 2);
    m = b[2] == '[' ? DecodeCsi(b, 1, 3, kAltBit) : DecodeSs3(b, 1, 3, kAltBit);
    if (m.kind != Match::kNeedMore) m.length += 1;
  } else {
    m = Character(b, 1, timedOut);
    if (m.kind == Match::kInput) {
      auto ch = static_cast<uint8_t>(b[1]);
      m.input = ch < 0x80 ? AltCharacterKey(ch) : kKeyUntypable;
      m.length += 1;
    }
  }
  if (m.kind != Match::kNeedMore || !timedOut) return m;
  // A sequence that never finished. Alone, Esc [ and Esc O were Alt with that key.
  if (b.size() == 2) return Match::Key(AltCharacterKey(static_cast<uint8_t>(b[1])), 2);
  return Match::Skip(b.size());
}

}  // namespace

KeyDecoder::KeyDecoder(std::vector<LearnedKey> learned) : learned_(std::move(learned)) {}

void KeyDecoder::Clear() {
  bytes_.clear();
  times_.clear();
}

void KeyDecoder::Feed(std::string_view bytes, Time now) {
  bytes_.append(bytes);
  times_.insert(times_.end(), bytes.size(), now);
}

std::optional<KeyDecoder::Time> KeyDecoder::Deadline() const {
  if (bytes_.empty()) return std::nullopt;
  bool loneEsc = bytes_ == "\x1b" || bytes_ == "\x1b\x1b";
  return times_.back() + (loneEsc ? std::chrono::milliseconds(kEscDelay) : kSequenceDelay);
}

void KeyDecoder::Drop(size_t count) {
  bytes_.erase(0, count);
  times_.erase(times_.begin(), times_.begin() + static_cast<std::ptrdiff_t>(count));
}

std::optional<Input> KeyDecoder::Next(Time now) {
  while (!bytes_.empty()) {
    Match m = Decode(bytes_, times_, learned_, now >= *Deadline());
    if (m.kind == Match::kNeedMore) return std::nullopt;
    Drop(m.length);
    if (m.kind == Match::kInput) return std::move(m.input);
  }
  return std::nullopt;
}

}  // namespace tova
