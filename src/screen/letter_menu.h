#pragma once

#include <span>
#include <string>
#include <vector>

#include "screen/layout.h"
#include "screen/primitives.h"
#include "screen/ui.h"

namespace tova {

// Where a menu's line lands, which starts with its letter: a table that names the wrong line
// does not compile.
constexpr ScreenSpan SpanOf(const TextLine& line, char letter) {
  const size_t at = line.text.find_first_not_of(' ');
  if (at == std::string_view::npos || line.text[at] != letter)
    throw "a menu line starts with its letter";
  return SpanOf(line);
}
// From the start of a menu's line to the end of the text beside it on the same row.
constexpr ScreenSpan SpanOf(const TextLine& from, const TextLine& to, char letter) {
  return {from.row, SpanOf(from, letter).first, SpanOf(to).last};
}

// A menu's letter and where its line is drawn.
struct MenuLine {
  char letter;
  ScreenSpan line;
};

// The line the user chose, by its index; -1 when Esc, F1 or F10 ended the choice (and Esc
// stands for no letter).
struct MenuPick {
  Ending ending;
  int index;
};

// Reads one key of the lines' letters (either case; anything else beeps) and looks it up once.
// escapeLetter names the line that Esc chooses on the menus that treat Esc as one of their
// letters; 0 for none.
MenuPick ReadMenuChoice(Ui& ui, std::span<const MenuLine> lines, char escapeLetter);

// One line of a letter menu: its letter, what choosing it means, where it is drawn.
template <class Action>
struct MenuEntry {
  char letter;
  Action action;
  ScreenSpan line = {};
};

template <class Action>
struct Picked {
  Ending ending;
  const MenuEntry<Action>* entry;  // the one entry chosen, or none
};

// A letter menu: the letters offered are the entries', the key is read once and names at most
// one entry. What the caller does with it cannot lead to a second entry, whatever it leaves
// behind.
template <class Action>
Picked<Action> ChooseFrom(Ui& ui, std::span<const MenuEntry<Action>> entries,
                          char escapeLetter = 0) {
  std::vector<MenuLine> lines;
  lines.reserve(entries.size());
  for (const MenuEntry<Action>& e : entries) lines.push_back({e.letter, e.line});
  const MenuPick pick = ReadMenuChoice(ui, lines, escapeLetter);
  return {pick.ending, pick.index < 0 ? nullptr : &entries[static_cast<size_t>(pick.index)]};
}

template <class Action, size_t N>
Picked<Action> ChooseFrom(Ui& ui, const MenuEntry<Action> (&entries)[N], char escapeLetter = 0) {
  return ChooseFrom(ui, std::span<const MenuEntry<Action>>(entries), escapeLetter);
}

}  // namespace tova
