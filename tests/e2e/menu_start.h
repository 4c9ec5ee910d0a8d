#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "e2e/tmux_session.h"

namespace tova::test {

inline const std::string kMainMenuPrompt = "Enter '1st LETTER' Of Your Selection:";

// Starts the real program in dir on a terminal of its own, waits for the main menu, types
// letter and waits for the screen it opens: title at (row, col). Where either does not show,
// the test fails with what the terminal shows.
void OpenFromMainMenu(std::unique_ptr<TmuxSession>& tmux, const std::filesystem::path& dir,
                      std::string_view letter, int row, int col, std::string_view title);

}  // namespace tova::test
