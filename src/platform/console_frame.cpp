#include "platform/console_frame.h"

namespace tova {
namespace {

// Unchanged cells that are written with the changes either side of them rather than parting
// them into two blocks.
constexpr int kBridgedCells = 4;

struct Run {
  int left;
  int right;
};

std::vector<Run> ChangedRuns(const Screen& shown, const Screen& next, int row) {
  std::vector<Run> runs;
  for (int col = 1; col <= Screen::kCols; ++col) {
    if (shown.at(row, col) == next.at(row, col)) continue;
    if (!runs.empty() && col - runs.back().right - 1 <= kBridgedCells)
      runs.back().right = col;
    else
      runs.push_back({col, col});
  }
  return runs;
}

}  // namespace

std::vector<CellRect> ChangedRects(const Screen* shown, const Screen& next) {
  if (!shown) return {{1, 1, Screen::kRows, Screen::kCols}};
  std::vector<CellRect> rects;
  // The blocks that reached the row above, which a run over the same columns extends.
  std::vector<size_t> open;
  for (int row = 1; row <= Screen::kRows; ++row) {
    std::vector<size_t> reached;
    for (const Run& run : ChangedRuns(*shown, next, row)) {
      bool extended = false;
      for (size_t i : open) {
        CellRect& r = rects[i];
        if (r.left == run.left && r.right == run.right) {
          r.bottom = row;
          reached.push_back(i);
          extended = true;
          break;
        }
      }
      if (extended) continue;
      rects.push_back({row, run.left, row, run.right});
      reached.push_back(rects.size() - 1);
    }
    open = std::move(reached);
  }
  return rects;
}

int CellsIn(const std::vector<CellRect>& rects) {
  int cells = 0;
  for (const CellRect& r : rects) cells += r.Cells();
  return cells;
}

}  // namespace tova
