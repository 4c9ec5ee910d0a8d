/*
 * Picks, from the next screen's cells alone, the colours a repaint may clear to and the stretches
 * it may erase before drawing glyphs. ClearingAttrs tallies the whole screen and ranks backgrounds
 * by their blanks, while WideRuns scans row by row. Both accept a colour only where ErasesAsBlanks
 * holds for its pen, and neither keeps state between calls.
 */
#include "platform/repaint_choice.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tova {

std::vector<uint8_t> ClearingAttrs(const ScreenCells& next, const CellLooks& looks,
                                   const TermCaps& caps, size_t count) {
  std::array<int, 8> blanks{};  // by background
  std::array<int, 256> inks{};  // by attribute
  for (const Cell& cell : next) {
    if (looks.Blank(cell.ch) && ErasesAsBlanks(looks.PenOf(cell.attr), caps))
      ++blanks[static_cast<size_t>((cell.attr & 0x70) >> 4)];
    else if (!looks.Blank(cell.ch))
      ++inks[cell.attr];
  }
  std::vector<std::pair<int, int>> byCount;  // background, blanks
  for (size_t b = 0; b < blanks.size(); ++b)
    if (blanks[b] > 0) byCount.push_back({static_cast<int>(b << 4), blanks[b]});
  std::stable_sort(byCount.begin(), byCount.end(),
                   [](const auto& x, const auto& y) { return x.second > y.second; });
  std::vector<uint8_t> attrs;
  for (size_t choice = 0; choice < std::min(count, byCount.size()); ++choice) {
    const int bg = byCount[choice].first;
    int ink = -1;
    // These sixteen attributes share the background and have bit 0x80 clear, so one with that bit
    // set is never chosen; on a tie the lowest stays.
    for (int attr = bg; attr < bg + 16; ++attr)
      if (inks[static_cast<size_t>(attr)] > 0 &&
          ErasesAsBlanks(looks.PenOf(static_cast<uint8_t>(attr)), caps) &&
          (ink < 0 || inks[static_cast<size_t>(attr)] > inks[static_cast<size_t>(ink)]))
        ink = attr;
    // Without usable text on it, background 0x10 gives 0x17.
    attrs.push_back(static_cast<uint8_t>(ink >= 0 ? ink : bg | 7));
  }
  return attrs;
}

std::vector<WideRun> WideRuns(const ScreenCells& next, const CellLooks& looks, const TermCaps& caps,
                              int blanks) {
  std::vector<WideRun> runs;
  if (!caps.eraseChars) return runs;
  for (int r = 1; r <= Screen::kRows; ++r)
    for (int c = 1; c <= Screen::kCols;) {
      const int bg = At(next, r, c).attr & 0x70;
      const auto fill = static_cast<uint8_t>(bg | 7);
      int end = c, stretch = 0, longest = 0;
      // A glyph resets the blank count but stays in the run: with blanks at 4, two glyphs, four
      // blanks and a glyph make one run of 7.
      for (; end <= Screen::kCols && (At(next, r, end).attr & 0x70) == bg; ++end) {
        stretch = looks.Blank(At(next, r, end).ch) ? stretch + 1 : 0;
        longest = std::max(longest, stretch);
      }
      const Pen pen = looks.PenOf(fill);
      if (longest >= blanks && ErasesAsBlanks(pen, caps) && !pen.blink)
        runs.push_back({fill, r, c, end - c});
      c = end;
    }
  return runs;
}

}  // namespace tova
