#pragma once

#include <filesystem>

namespace tova::bench {

// The Windows console's drawing for the tour of the screens, computed as its console does it
// (ChangedRects): for each screen, the frames presented on the way there from the main menu,
// the cells written per frame, the cells that changed (the least any writer must write) and
// the blocks (WriteConsoleOutputW calls) per frame.
void ConsoleCells(const std::filesystem::path& dir);

}  // namespace tova::bench
