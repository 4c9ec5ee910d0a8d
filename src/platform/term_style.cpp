/*
 * Turns code page 437 bytes and PC attribute bytes into what a terminal is sent: glyph strings,
 * pens and SGR sequences. ParamsOf works out the parameters for a pen change, and both SgrChange
 * and SgrChangeCost use it, so the text and its predicted length agree. CellLooks runs the glyph
 * and pen lookups once per byte value and packs the results into integer keys, so that comparing
 * two cells needs no string or pen comparison.
 */
#include "platform/term_style.h"

#include <array>

#include "platform/term_moves.h"
#include "screen/cp437.h"

namespace tova {
namespace {

// ASCII look-alikes for terminals without UTF-8, bytes 0-31 and 128-255; 127 is a house.
constexpr std::string_view kAsciiLow = " oo****.#o#mfdd*><|!PS_|^v><L-^v";
constexpr std::string_view kAsciiHigh =
    "CueaaaaceeeiiiAA"   // 80
    "EaAooouuyOUcLYPf"   // 90
    "aiounNao?--24!<>"   // A0
    "###|++++++|+++++"   // B0
    "++++-++++++++=++"   // C0
    "+++++++++++#####"   // D0
    "aBGpSsutFOOd8fen"   // E0
    "=+><()/~o..vn2# ";  // F0
// AsciiGlyphs indexes these by b and by b - 128, so a table one character short would be read past
// its end.
static_assert(kAsciiLow.size() == 32 && kAsciiHigh.size() == 128);

using GlyphTable = std::array<std::string, 256>;

// Each built the first time a terminal needs it: a terminal uses one of them.
const GlyphTable& Utf8Glyphs() {
  // Built once and never changed afterwards, so the views that GlyphFor and CellLooks take into
  // its strings stay valid.
  static const GlyphTable table = [] {
    GlyphTable t;
    for (int b = 0; b < 256; ++b) t[b] = EncodeUtf8(Cp437ToUnicode(static_cast<uint8_t>(b)));
    return t;
  }();
  return table;
}

const GlyphTable& AsciiGlyphs() {
  static const GlyphTable table = [] {
    GlyphTable t;
    for (int b = 0; b < 256; ++b)
      t[b] = b < 32     ? std::string(1, kAsciiLow[b])
             : b == 127 ? std::string("^")
             : b < 128  ? std::string(1, static_cast<char>(b))
                        : std::string(1, kAsciiHigh[b - 128]);
    return t;
  }();
  return table;
}

// With base 30 and brightBase 90, colour 3 gives 33 and colour 11 gives 93; a negative colour
// gives the default code.
int ColourCode(int colour, int base, int brightBase, int defaultCode) {
  if (colour < 0) return defaultCode;
  return colour < 8 ? base + colour : brightBase + colour - 8;
}

// The SGR parameters that take the terminal from one pen to another.
struct SgrParams {
  // Room for a reset and one parameter for each of the five Pen fields. Add checks no bound, so a
  // new field needs another slot.
  std::array<int, 6> n{};
  size_t count = 0;
  void Add(int p) { n[count++] = p; }
};

SgrParams ParamsOf(const Pen* from, const Pen& to) {
  SgrParams params;
  const Pen reset;
  // The 0 must come first, since it would undo any parameter before it; the rest is then the
  // difference from a default pen.
  if (from == nullptr) {
    params.Add(0);
    from = &reset;
  }
  if (from->bold != to.bold) params.Add(to.bold ? 1 : 22);
  if (from->blink != to.blink) params.Add(to.blink ? 5 : 25);
  if (from->reverse != to.reverse) params.Add(to.reverse ? 7 : 27);
  if (from->fg != to.fg) params.Add(ColourCode(to.fg, 30, 90, 39));
  if (from->bg != to.bg) params.Add(ColourCode(to.bg, 40, 100, 49));
  return params;
}

}  // namespace

std::string_view GlyphFor(uint8_t byte, bool utf8) {
  return utf8 ? Utf8Glyphs()[byte] : AsciiGlyphs()[byte];
}

bool IsBlankGlyph(std::string_view glyph) {
  return glyph == " " || glyph == "\u00a0";
}

// Swaps bits 0 and 2 and keeps the bright bit: 1 becomes 4, 9 becomes 12.
int AnsiColour(int pc) {
  return (pc & 8) | ((pc & 1) << 2) | (pc & 2) | ((pc & 4) >> 2);
}

// For 0x1F, 16 colours give fg 15 on bg 4; 8 colours give bold fg 7 on bg 4.
Pen PenFor(uint8_t attr, const TermCaps& caps) {
  Pen pen;
  int fg = attr & 15;
  int bg = (attr >> 4) & 7;
  pen.blink = caps.blink && (attr & 0x80) != 0;
  if (caps.colours >= 16) {
    pen.fg = AnsiColour(fg);
    pen.bg = AnsiColour(bg);
  } else if (caps.colours >= 8) {
    pen.fg = AnsiColour(fg & 7);
    pen.bg = AnsiColour(bg);
    pen.bold = (fg & 8) != 0;
  } else {
    // No colours at all: light backgrounds (menus, title bars) in reverse video.
    pen.bold = (fg & 8) != 0;
    pen.reverse = bg != 0;
  }
  return pen;
}

std::string SgrChange(const Pen* from, const Pen& to) {
  const SgrParams params = ParamsOf(from, to);
  if (params.count == 0) return {};
  std::string out = "\x1b[";
  for (size_t i = 0; i < params.count; ++i) {
    if (i > 0) out += ';';
    AppendDecimal(out, params.n[i]);
  }
  out += 'm';
  return out;
}

// From an unknown pen to fg 12 the parameters are 0 and 94: 2 + 2 + 1 + 2 = 7 bytes.
int SgrChangeCost(const Pen* from, const Pen& to) {
  const SgrParams params = ParamsOf(from, to);
  if (params.count == 0) return 0;
  int cost = 2 + static_cast<int>(params.count);  // CSI, the separators and the final m
  for (size_t i = 0; i < params.count; ++i)
    cost += params.n[i] >= 100 ? 3 : params.n[i] >= 10 ? 2 : 1;
  return cost;
}

CellLooks::CellLooks(const TermCaps& caps) {
  const GlyphTable& table = caps.utf8 ? Utf8Glyphs() : AsciiGlyphs();
  for (int b = 0; b < 256; ++b) {
    const auto byte = static_cast<uint8_t>(b);
    glyphs_[byte] = table[byte];
    blank_[byte] = IsBlankGlyph(glyphs_[byte]);
    pens_[byte] = PenFor(byte, caps);
    const Pen& p = pens_[byte];
    // Adding 1 makes the default colour 0; bg + 1 is at most 8, so it stays clear of the flags at
    // 64 and 128.
    backKey_[byte] = static_cast<uint32_t>((p.bg + 1) | (p.reverse ? 64 : 0) | (p.blink ? 128 : 0));
    penKey_[byte] =
        backKey_[byte] | static_cast<uint32_t>(((p.fg + 1) << 8) | (p.bold ? 1 << 16 : 0));
    glyphKey_[byte] = 0;
    for (char c : glyphs_[byte]) glyphKey_[byte] = glyphKey_[byte] << 8 | static_cast<uint8_t>(c);
  }
}

}  // namespace tova
