/*
 * Starts the built program in tmux and steps it from the main menu to one screen. The caller's
 * pointer takes the new session before the first wait, so a failed wait leaves the session there
 * to inspect.
 */
#include "e2e/menu_start.h"

#include <gtest/gtest.h>

namespace tova::test {

void OpenFromMainMenu(std::unique_ptr<TmuxSession>& tmux, const std::filesystem::path& dir,
                      std::string_view letter, int row, int col, std::string_view title) {
  TmuxSession::Options options;
  options.workDir = dir;
  tmux =
      std::make_unique<TmuxSession>(std::vector<std::string>{TOVA_BINARY_DIR "/tovacfg"}, options);
  ASSERT_TRUE(tmux->WaitForAt(19, 21, kMainMenuPrompt)) << tmux->Dump();
  tmux->Text(letter);
  ASSERT_TRUE(tmux->WaitForAt(row, col, title)) << tmux->Dump();
}

}  // namespace tova::test
