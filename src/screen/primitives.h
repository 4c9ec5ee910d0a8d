#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "screen/click.h"
#include "screen/screen.h"
#include "screen/ui.h"

namespace tova {

// Box characters of code page 437.
namespace box {
constexpr char kTopLeft = '\xC9';
constexpr char kHorizontal = '\xCD';
constexpr char kTopRight = '\xBB';
constexpr char kVertical = '\xBA';
constexpr char kBottomLeft = '\xC8';
constexpr char kBottomRight = '\xBC';
}  // namespace box

// The column a text of this length starts in when centred: 40 minus half its length, a value
// exactly halfway going to the even neighbour.
int CentredColumn(int length);

// Cell-level operations. Texts run on in reading order past column 80; cells past the last
// one of the screen are not written. Neither moves the cursor.
void WriteCells(Screen& screen, std::string_view text, int row, int col, int attr);
void SaveRect(const Screen& screen, std::vector<Cell>& buffer, int top, int left, int bottom,
              int right);
void RestoreRect(Screen& screen, const std::vector<Cell>& buffer, int top, int left, int bottom,
                 int right);

// Writes text at (row, col), centred when col is 0, and returns the column used. Hides the
// cursor; with cursorAfter > 0 puts a blank in attribute 15 after the text and shows the
// cursor there.
int PrintAt(Ui& ui, std::string_view text, int row, int col, int attr, int cursorAfter);

void DrawBox(Ui& ui, int top, int left, int bottom, int right, int borderAttr, int fillAttr);

// Rows 24 and 25 with the F1 and F10 hints; the text colour becomes 15 on 0.
void ShowKeyHints(Ui& ui);

// The short low tone: 100 Hz for one clock tick.
void Beep(Ui& ui);

// Waits for one of the allowed keys (capitals; letters count in either case). Esc, F1 and F10
// end the wait with resultCode 27, -59 and -68; an accepted key is echoed at the cursor.
void GetChoice(Ui& ui, std::string_view allowed);

// The same for a letter menu: a click on one of its lines is that line's letter.
void GetChoice(Ui& ui, std::string_view allowed, std::span<const ClickTarget> lines);

// The red message box on rows 19 to 21; does not wait.
void ShowMessage(Ui& ui, std::string_view message);

// Frames the message (padded with a blank at each end, stored back) at row and col (centred
// when 0, stored back), waits for Y, N or Enter, and restores every cell under the frame.
void ConfirmBox(Ui& ui, std::string& message, int row, int& col);

// Reads one key and throws it away.
void WaitForAnyKey(Ui& ui);

// Sets the text colour and clears the whole screen in it.
void ClearScreen(Ui& ui, int fg, int bg);

}  // namespace tova
