#include "platform/paint_order.h"

namespace tova {
namespace {

bool Blank(const Cell& cell, const TermCaps& caps) {
  return IsBlankGlyph(GlyphFor(cell.ch, caps.utf8));
}

bool SameBackground(const Pen& a, const Pen& b) {
  return a.bg == b.bg && a.reverse == b.reverse && a.blink == b.blink;
}

// Whether the cell can join the stroke, which then takes its pen where it needs one.
bool Join(Stroke& s, const Cell& cell, const TermCaps& caps) {
  const Pen pen = PenFor(cell.attr, caps);
  if (!SameBackground(s.pen, pen)) return false;
  if (Blank(cell, caps)) return true;
  if (s.anyInk) {
    s.pen = pen;
    s.anyInk = false;
    return true;
  }
  return s.pen == pen;
}

// The cells between two needed ones that already show what they must (words' spaces on a
// cleared screen) are written again with the stroke where that is shorter than a move over
// them: up to three.
constexpr int kBridge = 3;

bool Bridges(const Stroke& s, const Screen& next, int row, int col, const TermCaps& caps) {
  for (int c = s.last + 1; c < col; ++c) {
    Stroke probe = s;
    if (!Join(probe, next.at(row, c), caps) || !(probe.pen == s.pen)) return false;
  }
  return true;
}

}  // namespace

std::vector<Stroke> StrokesOf(const Screen& next, const CellMask& need, const TermCaps& caps) {
  std::vector<Stroke> out;
  for (int r = 1; r <= Screen::kRows; ++r) {
    bool open = false;
    for (int c = 1; c <= Screen::kCols; ++c) {
      if (!need[CellIndex(r, c)]) continue;
      const Cell& cell = next.at(r, c);
      if (open && c - out.back().last - 1 <= kBridge && Bridges(out.back(), next, r, c, caps) &&
          Join(out.back(), cell, caps)) {
        out.back().last = c;
        continue;
      }
      out.push_back({r, c, c, PenFor(cell.attr, caps), Blank(cell, caps)});
      open = true;
    }
  }
  return out;
}

StrokePicker::StrokePicker(std::vector<Stroke> strokes, PaintOrder order)
    : strokes_(std::move(strokes)), done_(strokes_.size(), false), order_(order) {}

const Stroke* StrokePicker::Next(const std::function<StartCost(const Stroke&)>& cost) {
  while (first_ < strokes_.size() && done_[first_]) ++first_;
  if (first_ == strokes_.size()) return nullptr;
  size_t pick = first_;
  if (order_ != PaintOrder::kRows) {
    // In colour order a stroke that needs no colour change beats any that does.
    const bool sticky = order_ == PaintOrder::kColours;
    auto rank = [sticky](StartCost c) {
      return sticky && c.colour > 0 ? 1000 + c.move + c.colour : c.move + c.colour;
    };
    int best = rank(cost(strokes_[first_]));
    for (size_t i = first_ + 1; i < strokes_.size() && best > 0; ++i) {
      if (done_[i]) continue;
      const int r = rank(cost(strokes_[i]));
      if (r < best) best = r, pick = i;
    }
  }
  done_[pick] = true;
  return &strokes_[pick];
}

}  // namespace tova
