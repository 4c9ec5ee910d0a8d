#pragma once

#include <algorithm>
#include <array>
#include <type_traits>
#include <vector>

#include "platform/term_caps.h"
#include "platform/term_style.h"
#include "screen/screen.h"

namespace tova {

// One flag per screen cell, row by row.
using CellMask = std::array<bool, Screen::kRows * Screen::kCols>;

inline size_t CellIndex(int row, int col) {
  return static_cast<size_t>((row - 1) * Screen::kCols + (col - 1));
}

// A screen's cells row by row, read without the screen's bounds check: the writer reads each
// many times for each way it tries.
using ScreenCells = std::array<Cell, Screen::kRows * Screen::kCols>;
static_assert(std::is_same_v<ScreenCells, std::remove_cvref_t<decltype(Screen{}.cells())>>);

inline const Cell& At(const ScreenCells& cells, int row, int col) {
  return cells[CellIndex(row, col)];
}

// Cells next to each other on a row that one pen writes, left to right.
struct Stroke {
  int row = 0;
  int first = 0;  // columns
  int last = 0;
  Pen pen;              // the pen of its glyphs
  bool anyInk = false;  // only blanks: the pen's foreground does not matter
  int kind = 0;         // the same for strokes of the same pen and anyInk, from 0 up
  int then = -1;        // the stroke the glyph after its last, at the end of the row, wraps to
  uint32_t penKey = 0;  // CellLooks' keys of pen
  uint32_t backKey = 0;
};

// The cells of `need` cut into strokes, row by row: a stroke ends where the next cell is not
// needed or needs another pen. A blank goes with the glyphs beside it whatever their ink.
// `kinds` is set to the number of kinds of stroke. Where `wraps` (the terminal is as wide as the
// screen and waits at the last column for the next glyph), a stroke that ends a row is linked to
// one of its pen that starts the next.
std::vector<Stroke> StrokesOf(const ScreenCells& next, const CellMask& need, const CellLooks& looks,
                              bool wraps, int& kinds);

// The order strokes are written in. Row by row is the order of reading. By colour takes next,
// of the strokes the pen in use writes, the one whose cursor move costs the fewest bytes from
// where the terminal stands, while any is left, so that a colour's strokes go together however
// far apart they are; it puts off a stroke that has one of its pen still to write straight
// above it, so that a box's side is drawn down from its top, a line feed apart, not up from its
// foot. Then it takes the stroke whose move and colour change together cost the fewest bytes.
// Given takes the strokes of a list in its order (each with those it wraps into; one written
// already is passed over), then any left in the order of reading.
enum class PaintOrder { kRows, kColours, kGiven };

// Where the terminal's cursor stands, in screen coordinates; row 0 where that is not known.
struct CursorAt {
  int row = 0;
  int col = 0;
};

class StrokePicker {
 public:
  // `strokes` must outlive the picker, and `given` (indices into strokes, for kGiven) too.
  StrokePicker(const std::vector<Stroke>& strokes, PaintOrder order,
               const std::vector<int>* given = nullptr);
  // The next stroke to write, nullptr when all are written. colour(stroke) and move(stroke)
  // give the bytes of the colour change and of the cursor move a stroke starts with from the
  // terminal's state (asked for in colour order only, move only for a stroke that can still be
  // the cheapest).
  template <typename Colour, typename Move>
  const Stroke* Next(const Colour& colour, const Move& move, CursorAt cursor);
  // The stroke `s` wraps to, where it is still to write (it is then taken as written).
  const Stroke* Then(const Stroke& s);

 private:
  // How many strokes still to write, in the order of reading, the next is chosen among: a
  // screen's colour areas lie within that many, and a frame is chosen in well under a
  // millisecond.
  static constexpr int kLookAhead = 64;
  // More than the cheapest move one row down costs beyond one up (three bytes).
  static constexpr int kPutOff = 4;
  const std::vector<Stroke>& strokes_;
  std::vector<char> done_;    // not vector<bool>: read for each stroke weighed
  std::vector<int> above_;    // the stroke of the same pen and columns a row up, or -1
  std::vector<int> follows_;  // the stroke that wraps to this one (see Then), or -1
  PaintOrder order_;
  const std::vector<int>* given_;
  size_t givenAt_ = 0;
  // The strokes still to write, in the order of reading: each one's next, the last's is the
  // number of strokes (so that those written are not looked at again).
  std::vector<int> later_;
  std::vector<int> earlier_;
  size_t first_ = 0;  // the first still to write
  void Written(size_t i);
};

// The fewest bytes any move from the cursor to the stroke's first cell can take: a line feed a
// row down, a cursor up three bytes; back along a row a control byte, forward a cursor right
// (three); an address three bytes at least, four to the first column of a lower row, six
// elsewhere.
inline int MoveAtLeast(CursorAt from, const Stroke& s) {
  if (from.row == 0) return 0;
  const int down = s.row - from.row;
  const int across = s.first == from.col ? 0 : s.first < from.col ? 1 : 3;
  const int vertical = down < 0 ? 3 : std::min(down, 4);
  const int address = s.first > 1 ? 6 : s.row > 1 ? 4 : 3;
  return std::min(vertical + across, address);
}

template <typename Colour, typename Move>
const Stroke* StrokePicker::Next(const Colour& colour, const Move& move, CursorAt cursor) {
  if (first_ == strokes_.size()) return nullptr;
  size_t pick = first_;
  if (order_ == PaintOrder::kGiven) {
    while (givenAt_ < given_->size() && done_[static_cast<size_t>((*given_)[givenAt_])]) ++givenAt_;
    if (givenAt_ < given_->size()) pick = static_cast<size_t>((*given_)[givenAt_]);
  } else if (order_ != PaintOrder::kRows) {
    // A stroke that needs no colour change beats any that does.
    constexpr int kOtherColour = 1 << 16;
    auto rank = [this](int m, int c, size_t i) {
      if (c > 0) return kOtherColour + m + c;
      const bool fromAbove = above_[i] >= 0 && !done_[static_cast<size_t>(above_[i])];
      return m + (fromAbove ? kPutOff : 0);
    };
    int best = rank(move(strokes_[first_]), colour(strokes_[first_]), first_);
    // The strokes from this row on lie so far below that their moves cost as much at least.
    const auto stopRow = [&cursor](int b) {
      return cursor.row > 0 && b <= 4 ? cursor.row + b : Screen::kRows + 1;
    };
    int stop = stopRow(best);
    for (size_t i = static_cast<size_t>(later_[first_]), left = kLookAhead;
         i < strokes_.size() && best > 0 && left > 0; i = static_cast<size_t>(later_[i])) {
      const Stroke& s = strokes_[i];
      if (s.row >= stop) break;
      if (follows_[i] >= 0 && !done_[static_cast<size_t>(follows_[i])]) continue;
      --left;
      const int c = colour(s);
      if ((c > 0 ? kOtherColour + c : 0) + MoveAtLeast(cursor, s) >= best) continue;
      const int r = rank(move(s), c, i);
      if (r < best) best = r, pick = i, stop = stopRow(best);
    }
  }
  Written(pick);
  return &strokes_[pick];
}

}  // namespace tova
