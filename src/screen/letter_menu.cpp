#include "screen/letter_menu.h"

namespace tova {
namespace {

int IndexOf(std::span<const MenuLine> lines, char letter) {
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].letter == letter) return static_cast<int>(i);
  return -1;
}

}  // namespace

MenuPick ReadMenuChoice(Ui& ui, std::span<const MenuLine> lines, char escapeLetter) {
  std::string letters;
  for (const MenuLine& line : lines) letters += line.letter;
  const Choice choice = GetChoice(ui, letters);
  if (choice.accepted()) return {choice.ending, IndexOf(lines, choice.key[0])};
  if (choice.ending == Ending::kEsc && escapeLetter != 0)
    return {choice.ending, IndexOf(lines, escapeLetter)};
  return {choice.ending, -1};
}

}  // namespace tova
