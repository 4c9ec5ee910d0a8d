#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "screen/palette.h"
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
// exactly halfway going to the even neighbour. That is how the integer conversion the screens
// were laid out with rounds, and every centred text of odd length stands where it puts it.
constexpr int CentredColumn(int length) {
  const int twice = 80 - length;  // twice the exact column
  if (twice % 2 == 0) return twice / 2;
  const int low = (twice - 1) / 2;
  return low % 2 == 0 ? low : low + 1;
}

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

// Rows 24 and 25 with the key hints; the text colour becomes 15 on 0.
void ShowKeyHints(Ui& ui);

// The short low tone: 100 Hz for one clock tick.
void Beep(Ui& ui);

// How a choice ended: an accepted key, or one of the three keys that end every choice.
enum class Ending { kAccepted, kEsc, kF1, kF10 };

struct Choice {
  Ending ending = Ending::kAccepted;
  // The accepted key as echoed (a letter as its capital, Enter as Y where it means yes), or
  // the key that ended the choice.
  std::string key;

  bool accepted() const { return ending == Ending::kAccepted; }
  bool Is(std::string_view k) const { return accepted() && key == k; }
  bool leaving() const { return ending == Ending::kF1 || ending == Ending::kF10; }
};

// Waits for one of the allowed keys (capitals; letters count in either case). Esc, F1 and F10
// end the wait too; an accepted key is echoed at the cursor.
Choice GetChoice(Ui& ui, std::string_view allowed);
// The keys of a yes-or-no question at which Enter means yes: GetChoice echoes it, and hands
// it back, as Y. Elsewhere Enter is a key of its own.
inline constexpr std::string_view kYesNoOrEnter = "YN\r";

// Where a red message box stands: the box and the row, attribute and cursor-after flag of its
// centred text.
struct MessageSpot {
  int top;
  int left;
  int bottom;
  int right;
  int textRow;
  int textAttr;
  int cursorAfter;
};
constexpr MessageSpot kMessageBox = {19, 17, 21, 68, 20, palette::kNotice, 1};

// The red message box, on rows 19 to 21 unless told otherwise; does not wait.
void ShowMessage(Ui& ui, std::string_view message, const MessageSpot& where = kMessageBox);

// The sound that marks a message.
enum class Warning { kNone, kBeep, kSystemBeep };
enum class SoundAt { kBeforeBox, kOverBox };

// How a failure or an outcome is told: the warning sound and the message box; WarnAndWait
// then waits for a key to go on, where Warn leaves the box to a question that follows.
void Warn(Ui& ui, Warning sound, std::string_view message, const MessageSpot& where = kMessageBox,
          SoundAt when = SoundAt::kBeforeBox);
void WarnAndWait(Ui& ui, Warning sound, std::string_view message,
                 const MessageSpot& where = kMessageBox, SoundAt when = SoundAt::kBeforeBox);

// Frames the message, padded with a blank at each end, at row and col (centred when 0), waits
// for Y, N or Enter (which counts as Y), and restores every cell under the frame.
Choice ConfirmBox(Ui& ui, std::string_view message, int row, int col);

// Reads one key and throws it away.
void WaitForAnyKey(Ui& ui);

// Sets the text colour and clears the whole screen in it.
void ClearScreen(Ui& ui, int attr);

}  // namespace tova
