/*
 * Cuts the cells that need writing into strokes and keeps account of which strokes are still to
 * write. StrokesOf walks each row, extends the latest stroke by way of Bridges and Join or starts
 * another, then links strokes across row ends and numbers their kinds. The picker refers to those
 * strokes by index, so their vector must not change while it is in use; Next and Then both take a
 * stroke off the list through Written.
 */
#include "platform/paint_order.h"

#include <cstring>

namespace tova {
namespace {

bool SameBackground(const Pen& a, const Pen& b) {
  return a.bg == b.bg && a.reverse == b.reverse && a.blink == b.blink;
}

// Whether the cell can join the stroke, which then takes its pen where it needs one.
bool Join(Stroke& s, const Cell& cell, const CellLooks& looks) {
  if (looks.BackKey(cell.attr) != s.backKey) return false;
  if (looks.Blank(cell.ch)) return true;
  // No glyph has fixed the foreground yet, so the first one sets the pen; the blanks before it
  // need only the background, matched above.
  if (s.anyInk) {
    s.pen = looks.PenOf(cell.attr);
    s.penKey = looks.PenKey(cell.attr);
    s.anyInk = false;
    return true;
  }
  return s.penKey == looks.PenKey(cell.attr);
}

// The cells between two needed ones that already show what they must (words' spaces on a
// cleared screen) are written again with the stroke where that is shorter than a move over
// them: up to three.
constexpr int kBridge = 3;

bool Bridges(const Stroke& s, const ScreenCells& next, int row, int col, const CellLooks& looks) {
  for (int c = s.last + 1; c < col; ++c) {
    const Cell& cell = At(next, row, c);
    if (looks.BackKey(cell.attr) != s.backKey) return false;
    if (!looks.Blank(cell.ch) && looks.PenKey(cell.attr) != s.penKey) return false;
  }
  return true;
}

}  // namespace

std::vector<Stroke> StrokesOf(const ScreenCells& next, const CellMask& need, const CellLooks& looks,
                              bool wraps, int& kinds) {
  std::vector<Stroke> out;
  for (int r = 1; r <= Screen::kRows; ++r) {
    bool open = false;
    const bool* row = &need[CellIndex(r, 1)];
    for (int c = 1; c <= Screen::kCols; ++c) {
      if (!row[c - 1]) {
        // Most cells are not needed: the next needed one is looked for at once.
        const void* found = std::memchr(row + c, true, static_cast<size_t>(Screen::kCols - c));
        if (found == nullptr) break;
        // The offset counts from 0 and columns from 1: a hit at row + 9 is column 10.
        c = static_cast<int>(static_cast<const bool*>(found) - row) + 1;
      }
      const Cell& cell = At(next, r, c);
      // After a stroke ending at column 5, a needed cell at 9 leaves a gap of 3 and may join; one
      // at 10 leaves 4 and starts anew. Join comes last because it can change the stroke's pen.
      if (open && c - out.back().last - 1 <= kBridge && Bridges(out.back(), next, r, c, looks) &&
          Join(out.back(), cell, looks)) {
        out.back().last = c;
        continue;
      }
      out.push_back({r, c, c, looks.PenOf(cell.attr), looks.Blank(cell.ch), 0, -1,
                     looks.PenKey(cell.attr), looks.BackKey(cell.attr)});
      open = true;
    }
  }
  for (size_t i = 0; wraps && i + 1 < out.size(); ++i) {
    const Stroke& a = out[i];
    const Stroke& b = out[i + 1];
    // A stroke of blanks alone settles no foreground, so it may wrap only into another such
    // stroke, never into glyphs.
    if (a.last == Screen::kCols && b.row == a.row + 1 && b.first == 1 &&
        SameBackground(a.pen, b.pen) && (b.anyInk || (!a.anyInk && a.pen == b.pen)))
      out[i].then = static_cast<int>(i + 1);
  }
  // The pointers stay valid because `out` no longer grows.
  std::vector<const Stroke*> seen;
  for (Stroke& s : out) {
    size_t k = 0;
    while (k < seen.size() && !(seen[k]->penKey == s.penKey && seen[k]->anyInk == s.anyInk)) ++k;
    if (k == seen.size()) seen.push_back(&s);
    s.kind = static_cast<int>(k);
  }
  kinds = static_cast<int>(seen.size());
  return out;
}

StrokePicker::StrokePicker(const std::vector<Stroke>& strokes, PaintOrder order,
                           const std::vector<int>* given)
    : strokes_(strokes),
      done_(strokes_.size(), 0),
      above_(strokes_.size(), -1),
      follows_(strokes_.size(), -1),
      order_(order),
      given_(given),
      later_(strokes_.size()),
      earlier_(strokes_.size()) {
  for (size_t i = 0; i < strokes_.size(); ++i) {
    later_[i] = static_cast<int>(i + 1);
    earlier_[i] = static_cast<int>(i) - 1;
  }
  for (size_t i = 0; i < strokes_.size(); ++i)
    if (strokes_[i].then >= 0)
      follows_[static_cast<size_t>(strokes_[i].then)] = static_cast<int>(i);
  if (order_ != PaintOrder::kColours) return;
  // The strokes are in the order of reading: those of the row above come just before.
  std::array<int, Screen::kCols + 1> above{}, here{};
  above.fill(-1);
  here.fill(-1);
  int row = 0;
  for (size_t i = 0; i < strokes_.size(); ++i) {
    const Stroke& s = strokes_[i];
    if (s.row != row) {
      above = s.row == row + 1 ? here : decltype(here){};
      // The empty array above holds zeros, and 0 is a valid stroke index; -1 must mark that no
      // stroke lies directly above.
      if (s.row != row + 1) above.fill(-1);
      here.fill(-1);
      row = s.row;
    }
    here[static_cast<size_t>(s.first)] = static_cast<int>(i);
    const int up = above[static_cast<size_t>(s.first)];
    if (up >= 0 && strokes_[static_cast<size_t>(up)].last == s.last &&
        strokes_[static_cast<size_t>(up)].pen == s.pen)
      above_[i] = up;
  }
}

const Stroke* StrokePicker::Then(const Stroke& s) {
  if (s.then < 0 || done_[static_cast<size_t>(s.then)]) return nullptr;
  Written(static_cast<size_t>(s.then));
  return &strokes_[static_cast<size_t>(s.then)];
}

// Unlinks stroke i from its neighbours: with 0, 1 and 2 left, writing 1 sets later_[0] to 2 and
// earlier_[2] to 0. It must run once per stroke, as a written one keeps its old links. After the
// last, first_ equals the number of strokes, which ends Next.
void StrokePicker::Written(size_t i) {
  done_[i] = 1;
  const int before = earlier_[i], after = later_[i];
  if (before >= 0) later_[static_cast<size_t>(before)] = after;
  if (static_cast<size_t>(after) < strokes_.size()) earlier_[static_cast<size_t>(after)] = before;
  if (i == first_) first_ = static_cast<size_t>(after);
}

}  // namespace tova
