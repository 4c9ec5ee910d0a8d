/*
 * Adds up bytes without producing any output. One background is chosen as what the clear leaves;
 * the cells are then walked row by row, cells already shown being skipped and the rest counted as
 * runs of equal cells. The walk also collects the distinct pens, whose cheapest changes are added
 * afterwards, since their cost does not depend on where they occur. The cursor's bytes come last.
 */
#include "lower_bound.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/term_style.h"

namespace tova::bench {
namespace {

bool Blank(const Cell& cell, const TermCaps& caps) {
  return IsBlankGlyph(GlyphFor(cell.ch, caps.utf8));
}

// An erase paints only a background: a reversed blank would look different, and without
// backColourErase only the default background, -1, can be left.
bool Erasable(const Pen& pen, const TermCaps& caps) {
  return !pen.reverse && (caps.backColourErase || pen.bg == -1);
}

// The background the clear can leave, or -1: the blanks of the commonest erasable one.
int ClearedBackground(const Screen& screen, const TermCaps& caps) {
  std::map<int, int> count;
  for (int r = 1; r <= Screen::kRows; ++r)
    for (int c = 1; c <= Screen::kCols; ++c) {
      const Cell& cell = screen.at(r, c);
      Pen pen = PenFor(cell.attr, caps);
      if (Blank(cell, caps) && Erasable(pen, caps)) ++count[pen.bg];
    }
  // No erasable blank at all gives -2, because -1 is itself a background, the default one.
  if (count.empty()) return -2;
  return std::max_element(count.begin(), count.end(),
                          [](auto& a, auto& b) { return a.second < b.second; })
      ->first;
}

size_t Digits(int n) {
  return std::to_string(n).size();
}

}  // namespace

size_t FirstFrameLowerBound(const Screen& screen, const TermCaps& caps) {
  const int cleared = ClearedBackground(screen, caps);
  auto shown = [&](const Cell& cell) {
    return cleared != -2 && Blank(cell, caps) && PenFor(cell.attr, caps).bg == cleared &&
           !PenFor(cell.attr, caps).reverse;
  };
  size_t bytes = std::string("\x1b[0m\x1b[2J").size();
  std::vector<Pen> pens;
  bool broken = true;  // the first cell written needs a move too
  for (int r = 1; r <= Screen::kRows; ++r) {
    for (int c = 1; c <= Screen::kCols;) {
      const Cell& cell = screen.at(r, c);
      if (shown(cell)) {
        int gap = 0;
        while (c <= Screen::kCols && shown(screen.at(r, c))) ++gap, ++c;
        // A gap inside a row is crossed by rewriting its blanks or by a move, taken as 3 bytes: a
        // gap of 2 costs 2, one of 10 costs 3. A gap reaching the row's end costs nothing here but
        // sets broken, so the next cell written pays one byte.
        if (c <= Screen::kCols) bytes += std::min<size_t>(gap, 3);
        broken = c > Screen::kCols;
        continue;
      }
      const Pen pen = PenFor(cell.attr, caps);
      if (std::find(pens.begin(), pens.end(), pen) == pens.end()) pens.push_back(pen);
      const std::string_view glyph = GlyphFor(cell.ch, caps.utf8);
      int n = 1;
      while (c + n <= Screen::kCols && screen.at(r, c + n) == cell) ++n;
      size_t run = glyph.size() * static_cast<size_t>(n);
      // The repeat sends the glyph once and a count of the others: 20 times a one-byte glyph costs
      // 1 + 3 + 2 = 6 instead of 20.
      if (caps.repeatChar && n > 1) run = std::min(run, glyph.size() + 3 + Digits(n - 1));
      // Erasing needs no glyph, so 20 such blanks cost 3 + 2 = 5.
      if (Blank(cell, caps) && Erasable(pen, caps) && caps.eraseChars)
        run = std::min(run, 3 + Digits(n));
      bytes += run;
      if (broken) bytes += 1;
      broken = false;
      c += n;
    }
  }
  // Each colour in use is reached once at least, by the shortest change from another.
  for (const Pen& pen : pens) {
    const Pen reset;
    size_t best = SgrChange(&reset, pen).size();
    for (const Pen& other : pens)
      if (!(other == pen)) best = std::min(best, SgrChange(&other, pen).size());
    bytes += best;
  }
  // The shape counts only for a visible cursor: up to 11 bytes when shown, 6 when hidden.
  if (screen.cursor.visible) {
    if (caps.cursorShape) bytes += 5;
    if (caps.cursorVisibility) bytes += 6;
  } else if (caps.cursorVisibility) {
    bytes += 6;
  }
  return bytes;
}

}  // namespace tova::bench
