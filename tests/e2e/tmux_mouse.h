#pragma once

#include <sys/types.h>

#include <thread>

#include "e2e/tmux_session.h"

namespace tova::test {

// The user's terminal and mouse: a tmux client attached to the session on a pseudo-terminal of
// the pane's size, with the status line off, so that a cell of the terminal is that cell of the
// pane. What a test writes to it reaches tmux as that terminal's input; with tmux's mouse
// option on, tmux forwards a click to the program only when the program asked for mouse
// reports.
class TmuxMouse {
 public:
  TmuxMouse(TmuxSession& session, int rows = 25, int cols = 80);
  ~TmuxMouse();
  TmuxMouse(const TmuxMouse&) = delete;
  TmuxMouse& operator=(const TmuxMouse&) = delete;

  // A press and release of the first button at the terminal's cell (1-based), as an xterm
  // reports them.
  void Click(int row, int col);

 private:
  TmuxSession& session_;
  pid_t client_ = -1;
  int master_ = -1;
  std::thread drain_;  // reads what tmux draws, so that the client never blocks on it
};

// Whether the program in the pane has asked for mouse reports, as tmux tracks its modes.
bool MouseReportingOn(TmuxSession& session);

}  // namespace tova::test
