#pragma once

#include <windows.h>

#include <deque>

#include "screen/console.h"
#include "windows/console_hold.h"

namespace tova {

// The keyboard and the display of a Windows console. The screen is drawn with the console's
// own cell calls (WriteConsoleOutputW), a console that takes escape sequences or not: only
// the blocks of cells that changed, centred in a larger window, and a notice in a window too
// small. A key or click waits in ReadConsoleInputW (no CPU is used); a change of the window's
// size repaints at once. What is typed while the notice stands is dropped, as on a terminal.
class WindowsConsole : public Keyboard, public Display {
 public:
  explicit WindowsConsole(ConsoleHold& hold) : hold_(hold) {}

  Input Read() override;
  void DiscardPending() override;
  void Present(const Screen& screen) override;

 private:
  struct Window {
    int rows = 0;
    int cols = 0;
    COORD origin{0, 0};  // the buffer's cell at the window's top-left
    bool operator==(const Window& o) const {
      return rows == o.rows && cols == o.cols && origin.X == o.origin.X && origin.Y == o.origin.Y;
    }
  };
  Window FitBufferToWindow();
  void Blank();
  void ShowNotice(const Window& window);
  void WriteCells(const Screen& screen, const Window& window);
  void PlaceCursor(const Cursor& cursor);
  void Take(const INPUT_RECORD& record);

  ConsoleHold& hold_;
  std::deque<Input> pending_;
  Screen last_;
  // What the window shows, as far as this console knows.
  Window window_;
  bool painted_ = false;
  bool notice_ = false;
  Screen shown_;
  COORD screenAt_{0, 0};  // the buffer's cell of the screen's top-left
};

}  // namespace tova
