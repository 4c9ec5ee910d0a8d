#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/term_caps.h"

namespace tova {

// How a code page 437 byte is shown: its Unicode glyph as UTF-8, or an ASCII look-alike.
// Control bytes get their glyphs too, so no raw control byte ever reaches the terminal.
std::string_view GlyphFor(uint8_t byte, bool utf8);

// A glyph that shows no ink: only its background can be seen.
bool IsBlankGlyph(std::string_view glyph);

// The ANSI colour number of a PC colour (0-15): the PC counts blue, green, red from bit 0 up,
// ANSI red, green, blue.
int AnsiColour(int pc);

// The terminal's graphic rendition, as far as this program sets it. fg and bg are ANSI colours
// (fg 8-15 the bright ones); -1 is the terminal's default.
struct Pen {
  int fg = -1;
  int bg = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  bool operator==(const Pen&) const = default;
};

// The pen that shows a PC attribute byte on a terminal with these capabilities.
Pen PenFor(uint8_t attr, const TermCaps& caps);

// The SGR sequence that takes the terminal from one pen to another ("" when they are equal).
// from == nullptr: the terminal's pen is not known, so everything is set from a reset.
std::string SgrChange(const Pen* from, const Pen& to);
// The length of SgrChange(from, to), without building it.
int SgrChangeCost(const Pen* from, const Pen& to);

// The glyph and pen of every byte and attribute on one terminal: looked up, not worked out
// again for each cell of each way a frame is tried.
class CellLooks {
 public:
  explicit CellLooks(const TermCaps& caps);
  std::string_view Glyph(uint8_t ch) const { return glyphs_[ch]; }
  bool Blank(uint8_t ch) const { return blank_[ch]; }
  const Pen& PenOf(uint8_t attr) const { return pens_[attr]; }
  // Equal where the pens are, and where the backgrounds (with reverse and blink) are.
  uint32_t PenKey(uint8_t attr) const { return penKey_[attr]; }
  uint32_t BackKey(uint8_t attr) const { return backKey_[attr]; }
  // Whether two cells look the same: the same glyph in the same pen, or blanks alike on the
  // same background (a blank shows no ink).
  bool SameLook(uint8_t ch, uint8_t attr, uint8_t otherCh, uint8_t otherAttr) const {
    if (glyphKey_[ch] != glyphKey_[otherCh]) return false;
    return blank_[ch] ? backKey_[attr] == backKey_[otherAttr] : penKey_[attr] == penKey_[otherAttr];
  }

 private:
  std::array<std::string_view, 256> glyphs_;
  std::array<bool, 256> blank_;
  std::array<Pen, 256> pens_;
  std::array<uint32_t, 256> glyphKey_;  // a glyph's bytes (three at most) packed
  std::array<uint32_t, 256> penKey_;    // equal where the pens are
  std::array<uint32_t, 256> backKey_;   // equal where the backgrounds, reverse and blink are
};

}  // namespace tova
