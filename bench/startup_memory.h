#pragma once

#include <filesystem>

namespace tova::bench {

// Starts the real program on a pseudo-terminal of 80 x 25 a few times and prints how long the
// main menu's full first frame takes to arrive and the peak memory (VmHWM) at that menu.
void StartupAndMemory(const std::filesystem::path& program, const char* term);

}  // namespace tova::bench
