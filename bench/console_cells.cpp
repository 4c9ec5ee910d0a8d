/*
 * Replays the key sequences of the screen tour and prints, per stop and over all stops, the
 * average cells and blocks a console redraw takes. Neighbouring frames go through ChangedRects for
 * the cells written and through a plain cell by cell count for those that changed, so the gap
 * between the two columns is the price of drawing in rectangles.
 */
#include "console_cells.h"

#include <cstdio>
#include <optional>

#include "platform/console_frame.h"
#include "testkit/screen_tour.h"

namespace tova::bench {
namespace {

int ChangedCells(const Screen& a, const Screen& b) {
  int n = 0;
  for (int row = 1; row <= Screen::kRows; ++row)
    for (int col = 1; col <= Screen::kCols; ++col) n += a.at(row, col) == b.at(row, col) ? 0 : 1;
  return n;
}

struct Drawn {
  int frames = 0, written = 0, changed = 0, blocks = 0;
};

// Every frame after the first (the first is the whole screen, 2000 cells in one block).
Drawn Draw(const std::vector<Screen>& frames) {
  Drawn d;
  // Starts at 1 so that frames[i - 1] exists; an empty or one-frame list leaves every count at
  // zero.
  for (size_t i = 1; i < frames.size(); ++i) {
    const std::vector<CellRect> rects = ChangedRects(&frames[i - 1], frames[i]);
    ++d.frames;
    d.written += CellsIn(rects);
    d.changed += ChangedCells(frames[i - 1], frames[i]);
    d.blocks += static_cast<int>(rects.size());
  }
  return d;
}

}  // namespace

void ConsoleCells(const std::filesystem::path& dir) {
  std::printf(
      "\nWindows console: cells written per frame on the way from the main menu to each screen\n"
      "(the first frame, the whole screen, left out), the cells that changed, and the blocks\n"
      "(WriteConsoleOutputW calls) per frame\n%-14s %7s %9s %9s %7s\n",
      "", "frames", "written", "changed", "blocks");
  Drawn all;
  for (const tour::Stop& stop : tour::Stops()) {
    const Drawn d = Draw(tour::Presented(dir, stop.keys));
    // No later frame means nothing to average, and the divisions below would be by zero.
    if (d.frames == 0) continue;
    std::printf("%-14s %7d %9.1f %9.1f %7.2f\n", stop.name.c_str(), d.frames,
                double(d.written) / d.frames, double(d.changed) / d.frames,
                double(d.blocks) / d.frames);
    // Sums, not averages, are carried over, so each frame weighs the same: 100 cells in 1 frame
    // and 60 in 3 give 160 / 4 = 40.
    all.frames += d.frames;
    all.written += d.written;
    all.changed += d.changed;
    all.blocks += d.blocks;
  }
  if (all.frames > 0)
    std::printf("%-14s %7d %9.1f %9.1f %7.2f\n", "all", all.frames,
                double(all.written) / all.frames, double(all.changed) / all.frames,
                double(all.blocks) / all.frames);
  const std::string down = std::string{'\0', '\x50'};
  const Drawn typed = Draw(tour::Presented(dir, {"S", "1", "2", "3", "4"}));
  // The same run without the digits: subtracting its counts leaves the typing alone, provided both
  // runs present the same frames up to there.
  const Drawn before = Draw(tour::Presented(dir, {"S"}));
  const int frames = typed.frames - before.frames;
  if (frames > 0)
    std::printf("sales tax, 4 characters typed: %.1f cells and %.2f blocks per frame\n",
                double(typed.written - before.written) / frames,
                double(typed.blocks - before.blocks) / frames);
}

}  // namespace tova::bench
