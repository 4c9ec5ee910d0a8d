#include "windows/windows_console.h"

#include <string>
#include <vector>

#include "platform/console_frame.h"
#include "platform/console_keys.h"
#include "platform/term_writer.h"
#include "screen/cp437.h"

namespace tova {
namespace {

// The console has no blinking cells; bit 7 of its attribute is the bright background, which
// would show a blinking cell in another colour. A blinking cell shows steady in its colours.
WORD ConsoleAttr(uint8_t pcAttr) {
  return static_cast<WORD>(pcAttr & 0x7f);
}

// The cursor's height in percent of the cell: the PC's underline for overwrite, the block for
// insert.
DWORD CursorSize(CursorShape shape) {
  return shape == CursorShape::kBlock ? 100 : 25;
}

COORD At(int x, int y) {
  return COORD{static_cast<SHORT>(x), static_cast<SHORT>(y)};
}

}  // namespace

// The buffer is kept the window's size, so that there is nothing to scroll to and the screen
// centred in the buffer is centred in the window. Where the console will not resize it, the
// screen is centred in what the window shows of it.
WindowsConsole::Window WindowsConsole::FitBufferToWindow() {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(hold_.buffer(), &info)) throw ConsoleGone("the console closed");
  Window w;
  w.cols = info.srWindow.Right - info.srWindow.Left + 1;
  w.rows = info.srWindow.Bottom - info.srWindow.Top + 1;
  if (info.dwSize.X != w.cols || info.dwSize.Y != w.rows) {
    SMALL_RECT home{0, 0, static_cast<SHORT>(w.cols - 1), static_cast<SHORT>(w.rows - 1)};
    if (SetConsoleWindowInfo(hold_.buffer(), TRUE, &home) &&
        SetConsoleScreenBufferSize(hold_.buffer(), At(w.cols, w.rows)) &&
        GetConsoleScreenBufferInfo(hold_.buffer(), &info)) {
      w.cols = info.srWindow.Right - info.srWindow.Left + 1;
      w.rows = info.srWindow.Bottom - info.srWindow.Top + 1;
    }
  }
  w.origin = At(info.srWindow.Left, info.srWindow.Top);
  return w;
}

void WindowsConsole::Blank() {
  CONSOLE_SCREEN_BUFFER_INFO info;
  if (!GetConsoleScreenBufferInfo(hold_.buffer(), &info)) return;
  const DWORD cells = static_cast<DWORD>(info.dwSize.X) * static_cast<DWORD>(info.dwSize.Y);
  DWORD done = 0;
  FillConsoleOutputCharacterW(hold_.buffer(), L' ', cells, At(0, 0), &done);
  FillConsoleOutputAttribute(hold_.buffer(), ConsoleAttr(7), cells, At(0, 0), &done);
}

void WindowsConsole::ShowNotice(const Window& w) {
  Blank();
  const std::string text = TooSmallNotice(w.rows, w.cols);
  std::wstring wide(text.begin(), text.end());
  const int len = static_cast<int>(wide.size());
  const int x = w.origin.X + (w.cols > len ? (w.cols - len) / 2 : 0);
  const int y = w.origin.Y + w.rows / 2;
  DWORD done = 0;
  WriteConsoleOutputCharacterW(hold_.buffer(), wide.c_str(), static_cast<DWORD>(wide.size()),
                               At(x, y), &done);
  CONSOLE_CURSOR_INFO hidden{CursorSize(CursorShape::kLowerHalf), FALSE};
  SetConsoleCursorInfo(hold_.buffer(), &hidden);
}

void WindowsConsole::WriteCells(const Screen& screen, const Window& w) {
  const Margins m = CentredMargins(w.rows, w.cols);
  screenAt_ = At(w.origin.X + m.left, w.origin.Y + m.top);
  std::vector<CellRect> rects = ChangedRects(painted_ ? &shown_ : nullptr, screen);
  std::vector<CHAR_INFO> cells;
  for (const CellRect& r : rects) {
    cells.clear();
    for (int row = r.top; row <= r.bottom; ++row)
      for (int col = r.left; col <= r.right; ++col) {
        const Cell& c = screen.at(row, col);
        CHAR_INFO ci;
        ci.Char.UnicodeChar = static_cast<WCHAR>(Cp437ToUnicode(c.ch));
        ci.Attributes = ConsoleAttr(c.attr);
        cells.push_back(ci);
      }
    SMALL_RECT to{static_cast<SHORT>(screenAt_.X + r.left - 1),
                  static_cast<SHORT>(screenAt_.Y + r.top - 1),
                  static_cast<SHORT>(screenAt_.X + r.right - 1),
                  static_cast<SHORT>(screenAt_.Y + r.bottom - 1)};
    WriteConsoleOutputW(hold_.buffer(), cells.data(),
                        At(r.right - r.left + 1, r.bottom - r.top + 1), At(0, 0), &to);
  }
  shown_ = screen;
  painted_ = true;
}

void WindowsConsole::PlaceCursor(const Cursor& cursor) {
  CONSOLE_CURSOR_INFO info{CursorSize(cursor.shape), cursor.visible ? TRUE : FALSE};
  if (cursor.visible)
    SetConsoleCursorPosition(hold_.buffer(),
                             At(screenAt_.X + cursor.col - 1, screenAt_.Y + cursor.row - 1));
  SetConsoleCursorInfo(hold_.buffer(), &info);
}

void WindowsConsole::Present(const Screen& screen) {
  last_ = screen;
  const Window w = FitBufferToWindow();
  const bool sameWindow = w == window_;
  window_ = w;
  if (w.rows < Screen::kRows || w.cols < Screen::kCols) {
    if (!(notice_ && sameWindow)) ShowNotice(w);
    notice_ = true;
    painted_ = false;
    pending_.clear();
    return;
  }
  if (notice_ || !sameWindow) {
    painted_ = false;
    notice_ = false;
  }
  if (!painted_) Blank();
  WriteCells(screen, w);
  PlaceCursor(screen.cursor);
}

void WindowsConsole::Take(const INPUT_RECORD& record) {
  // Not every console reports a change of the window's size (wine's in a terminal does not):
  // whatever comes while the notice stands looks again whether the screen now fits.
  if (notice_ && record.EventType != WINDOW_BUFFER_SIZE_EVENT) {
    Present(last_);
    if (notice_) return;
  }
  switch (record.EventType) {
    case KEY_EVENT: {
      const KEY_EVENT_RECORD& k = record.Event.KeyEvent;
      ConsoleKeyRecord r{k.bKeyDown != FALSE,
                         k.wRepeatCount,
                         k.wVirtualKeyCode,
                         k.wVirtualScanCode,
                         static_cast<char16_t>(k.uChar.UnicodeChar),
                         k.dwControlKeyState};
      for (std::string& key : KeyTextsOf(r)) pending_.emplace_back(std::move(key));
      return;
    }
    case MOUSE_EVENT: {
      const MOUSE_EVENT_RECORD& m = record.Event.MouseEvent;
      if (!painted_) return;
      ConsoleMouseRecord r{m.dwMousePosition.X, m.dwMousePosition.Y, m.dwButtonState,
                           m.dwEventFlags};
      if (std::optional<ClickCell> c = ClickOf(r, screenAt_.Y, screenAt_.X))
        pending_.push_back(Input::Click(c->row, c->col));
      return;
    }
    case WINDOW_BUFFER_SIZE_EVENT:
      // Nothing shown is known any more: everything is drawn again for the new size.
      painted_ = false;
      Present(last_);
      return;
    default:
      return;
  }
}

Input WindowsConsole::Read() {
  for (;;) {
    if (!pending_.empty()) {
      Input next = std::move(pending_.front());
      pending_.pop_front();
      return next;
    }
    INPUT_RECORD records[64];
    DWORD got = 0;
    if (!ReadConsoleInputW(hold_.input(), records, 64, &got))
      throw ConsoleGone("cannot read the console (error " + std::to_string(GetLastError()) + ")");
    for (DWORD i = 0; i < got; ++i) Take(records[i]);
  }
}

void WindowsConsole::DiscardPending() {
  pending_.clear();
  FlushConsoleInputBuffer(hold_.input());
}

}  // namespace tova
