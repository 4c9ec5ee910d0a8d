/*
 * Draws text, boxes and messages into the screen held in memory and reads the answers to them.
 * Text and frames reach the cells through WriteCells, which clips; PrintAt adds centring and the
 * cursor, and the boxes and messages build on it. GetChoice is the loop behind a question: it
 * reads keys until one ends the choice or is allowed.
 */
#include "screen/primitives.h"

#include <algorithm>

#include "screen/key_hints.h"
#include "screen/keys.h"
#include "screen/palette.h"

namespace tova {
namespace {

constexpr int kCells = Screen::kRows * Screen::kCols;

int LinearIndex(int row, int col) {
  return (row - 1) * Screen::kCols + (col - 1);
}

void PlaceCursor(Screen& screen, int index, bool visible) {
  if (index >= kCells) index = kCells - 1;
  screen.cursor.row = index / Screen::kCols + 1;
  screen.cursor.col = index % Screen::kCols + 1;
  screen.cursor.visible = visible;
}

}  // namespace

// Text runs on from a row's end into the next row's start, and stops at the screen's end. The
// rows lie one after another in the screen's cells: the first cell is checked and the run
// clipped, not each cell of every box and line drawn.
void WriteCells(Screen& screen, std::string_view text, int row, int col, int attr) {
  // Only the combined index is checked, so a column past the row's end is not refused but lands in
  // the next row.
  const int index = LinearIndex(row, col);
  if (index < 0 || index >= kCells || text.empty()) return;
  const size_t n = std::min(text.size(), static_cast<size_t>(kCells - index));
  Cell* cells = &screen.at(index / Screen::kCols + 1, index % Screen::kCols + 1);
  for (size_t i = 0; i < n; ++i)
    cells[i] = Cell{static_cast<uint8_t>(text[i]), static_cast<uint8_t>(attr)};
}

void SaveRect(const Screen& screen, std::vector<Cell>& buffer, int top, int left, int bottom,
              int right) {
  buffer.clear();
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c) buffer.push_back(screen.at(r, c));
}

// Takes the cells in the row-by-row order SaveRect stored them, so both need the same corners; if
// the buffer runs out, the remaining cells stay as they are.
void RestoreRect(Screen& screen, const std::vector<Cell>& buffer, int top, int left, int bottom,
                 int right) {
  size_t i = 0;
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right && i < buffer.size(); ++c) screen.at(r, c) = buffer[i++];
}

// Returns the column used, with 0 resolved to the centred one. Each call hides the cursor first,
// so in a run of prints the last one decides whether it shows.
int PrintAt(Ui& ui, std::string_view text, int row, int col, int attr, int cursorAfter) {
  Screen& screen = ui.screen();
  screen.cursor.visible = false;
  if (col == 0) col = CentredColumn(static_cast<int>(text.size()));
  WriteCells(screen, text, row, col, attr);
  if (cursorAfter > 0) {
    const int after = LinearIndex(row, col) + static_cast<int>(text.size());
    // Text that ends in the screen's last cell leaves no room for a cursor, which then stays
    // hidden.
    if (after < kCells) {
      PlaceCursor(screen, after, true);
      WriteCells(screen, " ", screen.cursor.row, screen.cursor.col, palette::kPrompt);
    }
  }
  return col;
}

// The right column is exclusive, the bottom row inclusive: left 10 and right 20 give a frame in
// columns 10 to 19 and a fill in 12 to 17. right must be at least left + 4, or the widths go
// negative and become huge as size_t.
void DrawBox(Ui& ui, int top, int left, int bottom, int right, int borderAttr, int fillAttr) {
  const size_t inner = static_cast<size_t>(right - left - 2);
  const std::string topLine =
      std::string(1, box::kTopLeft) + std::string(inner, box::kHorizontal) + box::kTopRight;
  const std::string sideLine =
      std::string(1, box::kVertical) + std::string(inner, ' ') + box::kVertical;
  const std::string bottomLine =
      std::string(1, box::kBottomLeft) + std::string(inner, box::kHorizontal) + box::kBottomRight;
  PrintAt(ui, topLine, top, left, borderAttr, 0);
  for (int r = top + 1; r <= bottom; ++r) PrintAt(ui, sideLine, r, left, borderAttr, 0);
  // Follows the sides, whose loop also covers the bottom row.
  PrintAt(ui, bottomLine, bottom, left, borderAttr, 0);
  const std::string fill(static_cast<size_t>(right - left - 4), ' ');
  for (int r = top + 1; r <= bottom - 1; ++r) PrintAt(ui, fill, r, left + 2, fillAttr, 0);
}

void ShowKeyHints(Ui& ui) {
  WriteCells(ui.screen(), std::string(Screen::kCols, '_'), kKeyHintRow - 1, 1, palette::kHintRule);
  WriteCells(ui.screen(), std::string(Screen::kCols, ' '), kKeyHintRow, 1, palette::kKeyHints);
  for (const KeyHint& hint : kKeyHints)
    WriteCells(ui.screen(), hint.text, kKeyHintRow, hint.span.first, palette::kKeyHints);
  ui.screen().textAttr = palette::kEcho;
}

void Beep(Ui& ui) {
  ui.console.Tone(100, 1);
}

// Esc, F1 and F10 end the choice whether or not they are in allowed, whose letters must be
// capitals. Extended keys keep their case: raising scan code 115 (Ctrl-Left) would make it 83
// (Del).
Choice GetChoice(Ui& ui, std::string_view allowed) {
  for (;;) {
    std::string key = ui.console.ReadKey();
    if (key == kKeyEsc) return {Ending::kEsc, key};
    if (key == kKeyF1) return {Ending::kF1, key};
    if (key == kKeyF10) return {Ending::kF10, key};
    // Only a to z: the locale must not change the case of code page 437 letters.
    if (!IsExtended(key))
      for (char& ch : key)
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
    // An empty key is tested separately because find would report it as present in any string.
    if (key.empty() || allowed.find(key) == std::string_view::npos) {
      Beep(ui);
      continue;
    }
    if (key == kKeyEnter && allowed == kYesNoOrEnter) key = "Y";
    ui.screen().Teletype(key);
    return {Ending::kAccepted, key};
  }
}

void ShowMessage(Ui& ui, std::string_view message, const MessageSpot& where) {
  DrawBox(ui, where.top, where.left, where.bottom, where.right, palette::kAlertFrame,
          palette::kPanel);
  PrintAt(ui, message, where.textRow, 0, where.textAttr, where.cursorAfter);
}

namespace {

void PlayWarning(Ui& ui, Warning sound) {
  if (sound == Warning::kBeep) Beep(ui);
  if (sound == Warning::kSystemBeep) ui.console.SystemBeep();
}

}  // namespace

// A tone presents the screen before it sounds, so a beep with kBeforeBox is heard over the old
// picture and with kOverBox over the message.
void Warn(Ui& ui, Warning sound, std::string_view message, const MessageSpot& where, SoundAt when) {
  if (when == SoundAt::kBeforeBox) PlayWarning(ui, sound);
  ShowMessage(ui, message, where);
  if (when == SoundAt::kOverBox) PlayWarning(ui, sound);
}

void WarnAndWait(Ui& ui, Warning sound, std::string_view message, const MessageSpot& where,
                 SoundAt when) {
  Warn(ui, sound, message, where, when);
  WaitForAnyKey(ui);
}

Choice ConfirmBox(Ui& ui, std::string_view text, int row, int col) {
  const std::string message = " " + std::string(text) + " ";
  const int length = static_cast<int>(message.size());
  if (col == 0) col = CentredColumn(length);
  // The cell just after the message, where the cursor waits. For a 5-character text the message is
  // 7 wide and the fill 8, from col to rightEdge, so this cell lies inside the frame.
  const int rightEdge = col + length;
  std::vector<Cell> saved;
  // The frame is three rows no wider than the screen: one allocation holds them.
  saved.reserve(3 * Screen::kCols);
  SaveRect(ui.screen(), saved, row - 1, col - 2, row + 1, rightEdge + 3);
  DrawBox(ui, row - 1, col - 2, row + 1, rightEdge + 3, palette::kAlertFrame, palette::kNotice);
  PrintAt(ui, message, row, col, palette::kNotice, 0);
  ui.screen().cursor = Cursor{row, rightEdge, true, ui.screen().cursor.shape};
  Choice answer = GetChoice(ui, kYesNoOrEnter);
  // Brings back the cells alone, not the cursor.
  RestoreRect(ui.screen(), saved, row - 1, col - 2, row + 1, rightEdge + 3);
  return answer;
}

void WaitForAnyKey(Ui& ui) {
  ui.console.ReadKey();
}

void ClearScreen(Ui& ui, int attr) {
  // Clear takes no attribute, so the colour has to be in textAttr first.
  ui.screen().textAttr = static_cast<uint8_t>(attr);
  ui.screen().Clear();
}

}  // namespace tova
