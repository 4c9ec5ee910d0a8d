// The Windows console's drawing, read back from its screen buffer, and its input, written into
// the console's input buffer. ctest gives the tests no console and wine can make none without
// a display: the smoke test (tests/e2e) runs these in tmux panes of 80 x 25 and of 70 x 20,
// where wine's console is the terminal.
#include <gtest/gtest.h>
#include <windows.h>

#include <vector>

#include "screen/cp437.h"
#include "windows/console_hold.h"
#include "windows/windows_console.h"

namespace tova {
namespace {

class OwnConsole : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_[0] = GetStdHandle(STD_INPUT_HANDLE);
    saved_[1] = GetStdHandle(STD_OUTPUT_HANDLE);
    DWORD mode;
    if (GetConsoleMode(saved_[0], &mode)) return;  // a console already
    FreeConsole();
    if (!AllocConsole()) GTEST_SKIP() << "no console can be made here";
    own_ = true;
    in_ = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, 0, nullptr);
    out_ = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                       nullptr, OPEN_EXISTING, 0, nullptr);
    SetStdHandle(STD_INPUT_HANDLE, in_);
    SetStdHandle(STD_OUTPUT_HANDLE, out_);
    if (!GetConsoleMode(in_, &mode)) GTEST_SKIP() << "the console made here takes no calls";
  }
  void TearDown() override {
    if (!own_) return;
    SetStdHandle(STD_INPUT_HANDLE, saved_[0]);
    SetStdHandle(STD_OUTPUT_HANDLE, saved_[1]);
    CloseHandle(in_);
    CloseHandle(out_);
    FreeConsole();
  }
  // The console's window, to run a test only where it fits (or does not fit) the screen.
  static COORD WindowSize() {
    CONSOLE_SCREEN_BUFFER_INFO info;
    GetConsoleScreenBufferInfo(GetStdHandle(STD_OUTPUT_HANDLE), &info);
    return {static_cast<SHORT>(info.srWindow.Right - info.srWindow.Left + 1),
            static_cast<SHORT>(info.srWindow.Bottom - info.srWindow.Top + 1)};
  }
  static bool Fits() {
    const COORD w = WindowSize();
    return w.X >= Screen::kCols && w.Y >= Screen::kRows;
  }
  static INPUT_RECORD KeyRecord(WORD virtualKey, WORD scan, wchar_t ch, WORD repeat = 1) {
    INPUT_RECORD r{};
    r.EventType = KEY_EVENT;
    r.Event.KeyEvent.bKeyDown = TRUE;
    r.Event.KeyEvent.wRepeatCount = repeat;
    r.Event.KeyEvent.wVirtualKeyCode = virtualKey;
    r.Event.KeyEvent.wVirtualScanCode = scan;
    r.Event.KeyEvent.uChar.UnicodeChar = ch;
    return r;
  }
  static void Type(std::initializer_list<INPUT_RECORD> records) {
    DWORD written = 0;
    WriteConsoleInputW(GetStdHandle(STD_INPUT_HANDLE), records.begin(),
                       static_cast<DWORD>(records.size()), &written);
  }
  // The cells of the buffer, row by row.
  static std::vector<CHAR_INFO> Cells(HANDLE buffer, COORD& size) {
    CONSOLE_SCREEN_BUFFER_INFO info;
    GetConsoleScreenBufferInfo(buffer, &info);
    size = info.dwSize;
    std::vector<CHAR_INFO> cells(static_cast<size_t>(size.X) * static_cast<size_t>(size.Y));
    SMALL_RECT all{0, 0, static_cast<SHORT>(size.X - 1), static_cast<SHORT>(size.Y - 1)};
    ReadConsoleOutputW(buffer, cells.data(), size, {0, 0}, &all);
    return cells;
  }

  HANDLE saved_[2];
  bool own_ = false;
  HANDLE in_ = INVALID_HANDLE_VALUE, out_ = INVALID_HANDLE_VALUE;
};

TEST_F(OwnConsole, EveryGlyphAndColourReachesItsCellCentredAndTheUsersBufferComesBack) {
  if (!Fits()) GTEST_SKIP() << "the window is smaller than the screen";
  Screen screen;
  for (int row = 1; row <= Screen::kRows; ++row)
    for (int col = 1; col <= Screen::kCols; ++col) {
      const int n = (row - 1) * Screen::kCols + col - 1;
      screen.at(row, col) = Cell{static_cast<uint8_t>(n % 256), static_cast<uint8_t>(n * 7 % 256)};
    }
  const HANDLE user = GetStdHandle(STD_OUTPUT_HANDLE);
  {
    ConsoleHold hold;
    WindowsConsole console(hold);
    console.Present(screen);
    COORD size;
    const std::vector<CHAR_INFO> cells = Cells(hold.buffer(), size);
    ASSERT_GE(size.X, Screen::kCols);
    ASSERT_GE(size.Y, Screen::kRows);
    const int top = (size.Y - Screen::kRows) / 2, left = (size.X - Screen::kCols) / 2;
    int wrong = 0;
    for (int row = 1; row <= Screen::kRows; ++row)
      for (int col = 1; col <= Screen::kCols; ++col) {
        const CHAR_INFO& got =
            cells[static_cast<size_t>((top + row - 1) * size.X + left + col - 1)];
        const Cell& want = screen.at(row, col);
        // The console has no blink: the bit goes.
        if (got.Char.UnicodeChar != static_cast<WCHAR>(Cp437ToUnicode(want.ch)) ||
            got.Attributes != (want.attr & 0x7f))
          ++wrong;
      }
    EXPECT_EQ(wrong, 0);
    // A change of one cell reaches that cell; the rest stays.
    screen.at(10, 40) = Cell{'Z', 0x4e};
    console.Present(screen);
    const CHAR_INFO& changed =
        Cells(hold.buffer(), size)[static_cast<size_t>((top + 9) * size.X + left + 39)];
    EXPECT_EQ(changed.Char.UnicodeChar, L'Z');
    EXPECT_EQ(changed.Attributes, 0x4e);
  }
  // The user's buffer is the active one again: a new handle on the console's output is it.
  HANDLE active =
      CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  CONSOLE_SCREEN_BUFFER_INFO a, u;
  ASSERT_TRUE(GetConsoleScreenBufferInfo(active, &a));
  ASSERT_TRUE(GetConsoleScreenBufferInfo(user, &u));
  EXPECT_EQ(a.dwSize.X, u.dwSize.X);
  EXPECT_EQ(a.dwSize.Y, u.dwSize.Y);
  CloseHandle(active);
}

TEST_F(OwnConsole, KeyRecordsAndClicksReachTheProgramAsKeysAndCells) {
  if (!Fits()) GTEST_SKIP() << "the window is smaller than the screen";
  ConsoleHold hold;
  WindowsConsole console(hold);
  console.Present(Screen{});
  FlushConsoleInputBuffer(hold.input());
  CONSOLE_SCREEN_BUFFER_INFO info;
  GetConsoleScreenBufferInfo(hold.buffer(), &info);
  const SHORT left = static_cast<SHORT>((info.dwSize.X - Screen::kCols) / 2);
  const SHORT top = static_cast<SHORT>((info.dwSize.Y - Screen::kRows) / 2);
  INPUT_RECORD click{};
  click.EventType = MOUSE_EVENT;
  click.Event.MouseEvent.dwMousePosition = {static_cast<SHORT>(left + 20),
                                            static_cast<SHORT>(top + 9)};
  click.Event.MouseEvent.dwButtonState = FROM_LEFT_1ST_BUTTON_PRESSED;
  INPUT_RECORD released = KeyRecord('X', 0x2D, L'x');
  released.Event.KeyEvent.bKeyDown = FALSE;
  Type({KeyRecord('X', 0x2D, L'x', 2), released, KeyRecord(VK_F1, 0x3B, 0), click});
  EXPECT_EQ(console.Read(), Input("x"));
  EXPECT_EQ(console.Read(), Input("x"));
  EXPECT_EQ(console.Read(), Input(std::string{'\0', 59}));
  EXPECT_EQ(console.Read(), Input::Click(10, 21));
  // Typed ahead and then forgotten.
  Type({KeyRecord('A', 0x1E, L'a'), KeyRecord(VK_RETURN, 0x1C, L'\r')});
  console.DiscardPending();
  Type({KeyRecord('B', 0x30, L'b')});
  EXPECT_EQ(console.Read(), Input("b"));
}

// Only what changed is written: a cell changed behind the console's back stays as it is at the
// next frame of the same screen; a change of the window's size draws everything again.
TEST_F(OwnConsole, AFrameWritesOnlyWhatChangedAResizeRepaintsEverything) {
  if (!Fits()) GTEST_SKIP() << "the window is smaller than the screen";
  ConsoleHold hold;
  WindowsConsole console(hold);
  Screen screen;
  screen.at(5, 5) = Cell{'A', 0x1e};
  console.Present(screen);
  FlushConsoleInputBuffer(hold.input());
  CONSOLE_SCREEN_BUFFER_INFO info;
  GetConsoleScreenBufferInfo(hold.buffer(), &info);
  const COORD at{static_cast<SHORT>((info.dwSize.X - Screen::kCols) / 2 + 4),
                 static_cast<SHORT>((info.dwSize.Y - Screen::kRows) / 2 + 4)};
  auto shownAt = [&] {
    wchar_t ch = 0;
    DWORD n = 0;
    ReadConsoleOutputCharacterW(hold.buffer(), &ch, 1, at, &n);
    return ch;
  };
  DWORD n = 0;
  WriteConsoleOutputCharacterW(hold.buffer(), L"Q", 1, at, &n);
  console.Present(screen);
  EXPECT_EQ(shownAt(), L'Q') << "a cell that did not change was written again";
  INPUT_RECORD resized{};
  resized.EventType = WINDOW_BUFFER_SIZE_EVENT;
  resized.Event.WindowBufferSizeEvent.dwSize = info.dwSize;
  Type({resized, KeyRecord('K', 0x25, L'k')});
  EXPECT_EQ(console.Read(), Input("k"));
  EXPECT_EQ(shownAt(), L'A');
}

TEST_F(OwnConsole, AWindowTooSmallShowsTheNotice) {
  if (Fits()) GTEST_SKIP() << "the window fits the screen";
  ConsoleHold hold;
  WindowsConsole console(hold);
  console.Present(Screen{});
  const COORD w = WindowSize();
  COORD size;
  const std::vector<CHAR_INFO> cells = Cells(hold.buffer(), size);
  std::wstring shown;
  for (const CHAR_INFO& c : cells) shown += c.Char.UnicodeChar;
  const std::string notice = "Please enlarge the terminal to 80 x 25 (it is " +
                             std::to_string(w.X) + " x " + std::to_string(w.Y) + ")";
  EXPECT_NE(shown.find(std::wstring(notice.begin(), notice.end())), std::wstring::npos);
}

}  // namespace
}  // namespace tova
