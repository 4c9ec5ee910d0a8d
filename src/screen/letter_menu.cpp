/*
 * Turns a key press, or a click on a menu line, into the index of that line, with GetChoice doing
 * the waiting and the letters gathered from the lines themselves.
 */
#include "screen/letter_menu.h"

namespace tova {
namespace {

int IndexOf(std::span<const MenuLine> lines, char letter) {
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].letter == letter) return static_cast<int>(i);
  return -1;
}

// GetChoice while clicks on the menu's lines stand for their letters.
Choice ChoiceWithClicks(Ui& ui, std::string_view letters, std::vector<ClickTarget> clicks) {
  // Its destructor removes the targets even when GetChoice throws, so they last for this choice
  // alone.
  struct Scope {
    Console& console;
    ~Scope() { console.SetMenuClicks({}); }
  } scope{ui.console};
  ui.console.SetMenuClicks(std::move(clicks));
  return GetChoice(ui, letters);
}

}  // namespace

MenuPick ReadMenuChoice(Ui& ui, std::span<const MenuLine> lines, char escapeLetter) {
  std::string letters;
  std::vector<ClickTarget> clicks;  // pointing at a line is typing its letter
  for (const MenuLine& line : lines) {
    letters += line.letter;
    // Row 0, the default span, marks a line that is chosen by key only.
    if (line.line.row != 0) clicks.push_back({line.line, {line.letter}});
  }
  const Choice choice = ChoiceWithClicks(ui, letters, std::move(clicks));
  if (choice.accepted()) return {choice.ending, IndexOf(lines, choice.key[0])};
  if (choice.ending == Ending::kEsc && escapeLetter != 0)
    return {choice.ending, IndexOf(lines, escapeLetter)};
  return {choice.ending, -1};
}

}  // namespace tova
