#include "platform/order_search.h"

#include <algorithm>

#include "platform/term_moves.h"

namespace tova {
namespace {

Pen WithBackground(Pen pen, const Pen& of) {
  pen.bg = of.bg;
  pen.reverse = of.reverse;
  pen.blink = of.blink;
  return pen;
}

// The bytes between strokes, as the order of strokes is weighed (the moves without the column
// and row addresses and the reverse index, which the writer takes only as it writes them):
// the move to a stroke's first cell (from the wait to wrap an address or a carriage return
// first, or nothing where the glyph wraps there), then the colour change to its pen.
class Costs {
 public:
  Costs(const std::vector<Stroke>& strokes, const std::vector<int>& picks, bool wraps)
      : strokes_(strokes), picks_(picks), last_(picks.size()), wraps_(wraps) {
    std::vector<char> picked(strokes.size(), 0);
    for (int i : picks) picked[static_cast<size_t>(i)] = 1;
    for (size_t k = 0; k < picks.size(); ++k) {
      int i = picks[k];
      while (strokes[static_cast<size_t>(i)].then >= 0 &&
             !picked[static_cast<size_t>(strokes[static_cast<size_t>(i)].then)])
        i = strokes[static_cast<size_t>(i)].then;
      last_[k] = i;
    }
  }

  const Stroke& First(int node) const {
    return strokes_[static_cast<size_t>(picks_[static_cast<size_t>(node)])];
  }

  // The bytes from `at` to the node, and where that leaves the terminal.
  int Step(OrderStart& at, int node) const {
    const Stroke& s = First(node);
    const Pen want = s.anyInk ? WithBackground(at.pen, s.pen) : s.pen;
    const int cost = Move(at, s) + SgrChangeCost(&at.pen, want);
    const Stroke& last = strokes_[static_cast<size_t>(last_[static_cast<size_t>(node)])];
    at.row = last.row;
    at.col = last.last + 1;
    if (at.col > Screen::kCols && !wraps_) at.row = at.col = 0;
    at.pen = last.anyInk ? WithBackground(want, last.pen) : last.pen;
    return cost;
  }

 private:
  int Move(const OrderStart& at, const Stroke& to) const {
    if (at.col > Screen::kCols) {
      if (to.row == at.row + 1 && to.first == 1) return 0;
      const int address = CursorMoveCost(0, 0, to.row, to.first);
      return std::min(address, 1 + CursorMoveCost(at.row, 1, to.row, to.first));
    }
    return CursorMoveCost(at.row, at.col, to.row, to.first);
  }

  const std::vector<Stroke>& strokes_;
  const std::vector<int>& picks_;
  std::vector<int> last_;  // the last of the strokes each pick wraps into
  bool wraps_;
};

// An order of the nodes (indices into the picks) and what it costs, kept up to date as nodes
// move.
class Order {
 public:
  Order(const Costs& costs, const OrderStart& start, int n)
      : costs_(costs),
        start_(start),
        seq_(static_cast<size_t>(n)),
        at_(seq_.size()),
        after_(seq_.size()),
        step_(seq_.size()) {
    for (int k = 0; k < n; ++k) seq_[static_cast<size_t>(k)] = k;
    total_ = Refresh();
  }

  int total() const { return total_; }
  const std::vector<int>& seq() const { return seq_; }
  int Position(int node) const { return at_[static_cast<size_t>(node)]; }

  // What taking the node out saves at the two joins around it: where they cost a byte or two
  // (a line feed, a backspace) it stands where it should.
  int Saved(int node) const {
    const int from = Position(node);
    return step_[static_cast<size_t>(from)] + StepAt(from + 1) -
           Cost(Before(from), {Node(from + 1)});
  }

  // Moves the node to position `to` of the order without it, where that costs fewer bytes.
  bool MoveIfShorter(int node, int to, int saved) {
    const int from = Position(node);
    if (to == from) return false;
    if (Added(from, to) >= saved) return false;  // the joins it changes cost more or as much
    std::vector<int> before = seq_;
    seq_.erase(seq_.begin() + from);
    seq_.insert(seq_.begin() + to, node);
    const int now = Refresh();
    // A blank stroke takes the foreground it finds: the joins past these may cost otherwise.
    if (now < total_) {
      total_ = now;
      return true;
    }
    seq_ = std::move(before);
    Refresh();
    return false;
  }

 private:
  const OrderStart& Before(int position) const {
    return position > 0 ? after_[static_cast<size_t>(position - 1)] : start_;
  }
  int Node(int position) const {
    return position < static_cast<int>(seq_.size()) ? seq_[static_cast<size_t>(position)] : -1;
  }
  // The bytes of the nodes given, in turn, from state `at` (-1: none).
  int Cost(OrderStart at, std::initializer_list<int> nodes) const {
    int cost = 0;
    for (int node : nodes)
      if (node >= 0) cost += costs_.Step(at, node);
    return cost;
  }
  int StepAt(int position) const {
    return position < static_cast<int>(step_.size()) ? step_[static_cast<size_t>(position)] : 0;
  }
  // What putting the node at `from` in at position `to` (of the order without it) adds at the
  // join it goes into, the states beyond taken as they are.
  int Added(int from, int to) const {
    const int at = to < from ? to : to + 1;  // its position in the order as it stands
    return Cost(Before(at), {Node(from), Node(at)}) - StepAt(at);
  }
  int Refresh() {
    OrderStart at = start_;
    int total = 0;
    for (size_t k = 0; k < seq_.size(); ++k) {
      step_[k] = costs_.Step(at, seq_[k]);
      total += step_[k];
      after_[k] = at;
      at_[static_cast<size_t>(seq_[k])] = static_cast<int>(k);
    }
    return total;
  }

  const Costs& costs_;
  OrderStart start_;
  std::vector<int> seq_;
  std::vector<int> at_;            // each node's position in seq_
  std::vector<OrderStart> after_;  // the state after each position
  std::vector<int> step_;          // the bytes into each position
  int total_ = 0;
};

}  // namespace

std::vector<int> ShorterOrder(const std::vector<Stroke>& strokes, const std::vector<int>& picks,
                              const OrderStart& start, bool wraps) {
  const int n = static_cast<int>(picks.size());
  if (n < 3) return {};
  const Costs costs(strokes, picks, wraps);
  // The nodes row by row, left to right (the order the strokes are numbered in): each one's
  // neighbours on its row.
  std::vector<int> nodeOf(strokes.size(), -1);
  for (int k = 0; k < n; ++k) nodeOf[static_cast<size_t>(picks[static_cast<size_t>(k)])] = k;
  std::vector<int> byPlace;
  byPlace.reserve(static_cast<size_t>(n));
  for (int node : nodeOf)
    if (node >= 0) byPlace.push_back(node);
  // The node starting at each cell: the one straight above another.
  std::vector<int> startingAt(Screen::kRows * Screen::kCols, -1);
  for (int k = 0; k < n; ++k) startingAt[CellIndex(costs.First(k).row, costs.First(k).first)] = k;
  const auto above = [&](int node) {
    const Stroke& s = costs.First(node);
    return s.row > 1 ? startingAt[CellIndex(s.row - 1, s.first)] : -1;
  };
  Order order(costs, start, n);
  const int first = order.total();
  constexpr int kPasses = 2;  // a second finds what the first's moves made possible
  // Moved next to a neighbour, a stroke of another colour costs two colour changes at least
  // (eight bytes), a stroke of the same colour a move: one that saves this much or less where
  // it is stays.
  constexpr int kInPlace = 3;
  for (int pass = 0; pass < kPasses; ++pass) {
    bool moved = false;
    for (size_t k = 0; k < byPlace.size(); ++k) {
      const int node = byPlace[k];
      const int row = costs.First(node).row;
      const int left = k > 0 && costs.First(byPlace[k - 1]).row == row ? byPlace[k - 1] : -1;
      const int right =
          k + 1 < byPlace.size() && costs.First(byPlace[k + 1]).row == row ? byPlace[k + 1] : -1;
      // Positions in the order without the node: just after its left neighbour, just before
      // its right one, just after the one straight above it (a column written down).
      const auto without = [&](int other, int offset) {
        const int p = order.Position(other) + offset;
        return p > order.Position(node) ? p - 1 : p;
      };
      const int saved = order.Saved(node);
      if (saved <= kInPlace) continue;
      const int up = above(node);
      if ((left >= 0 && order.MoveIfShorter(node, without(left, 1), saved)) ||
          (right >= 0 && order.MoveIfShorter(node, without(right, 0), saved)) ||
          (up >= 0 && order.MoveIfShorter(node, without(up, 1), saved)))
        moved = true;
    }
    if (!moved) break;
  }
  if (order.total() >= first) return {};
  std::vector<int> out;
  out.reserve(static_cast<size_t>(n));
  for (int node : order.seq()) out.push_back(picks[static_cast<size_t>(node)]);
  return out;
}

}  // namespace tova
