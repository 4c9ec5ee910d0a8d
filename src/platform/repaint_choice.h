#pragma once

#include <cstdint>
#include <vector>

#include "platform/paint_order.h"
#include "platform/term_caps.h"
#include "platform/term_style.h"

namespace tova {

// What a repaint may clear the screen in and erase before its glyphs, chosen from the next
// screen alone: worked out once a frame, for every way it is tried in.

// Whether an erase in this pen leaves cells that look like blanks written in it: erasing takes
// the current background only where the terminal has bce, else the default one, and never
// shows reverse video.
inline bool ErasesAsBlanks(const Pen& pen, const TermCaps& caps) {
  return !pen.reverse && (caps.backColourErase || pen.bg == -1);
}

// The attributes the screen may be cleared in before a repaint, `count` at most: the
// backgrounds of many of the next screen's blanks (the commonest first), each with the
// foreground most of its text on that background has (not a blinking one: the Linux console
// can show blink as a bright background). None where no blank can be left by an erase.
std::vector<uint8_t> ClearingAttrs(const ScreenCells& next, const CellLooks& looks,
                                   const TermCaps& caps, size_t count);

// Cells of a row, of one background, erased together.
struct WideRun {
  uint8_t attr;
  int row, col, n;
};

// An erase and a move cost about as much as this many blanks.
constexpr int kFillBlanks = 4;

// The runs of cells of one background on a row (of the screen's width) that hold `blanks`
// blanks side by side, where an erase in that background (bce) shows them: not in reverse
// video or blink.
std::vector<WideRun> WideRuns(const ScreenCells& next, const CellLooks& looks, const TermCaps& caps,
                              int blanks = kFillBlanks);

}  // namespace tova
