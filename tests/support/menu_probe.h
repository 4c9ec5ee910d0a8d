#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "screen/letter_menu.h"
#include "session/session.h"

namespace tova::test {

// Stand-in actions for the letters of a menu. Each records its letter and then leaves behind,
// in the shared state, whatever the test asks for: a careless screen might leave any letter
// of its menu there.
struct MenuProbe {
  std::string ran;      // the letters whose actions ran, in order
  char leftover = ' ';  // the letter every action leaves behind
};
inline MenuProbe probe;

// The shared state a screen can write is the settings table and the screen itself; the
// leftover letter goes into both, as a typed value and as the echo at the cursor.
inline void ProbeRan(Session& s, char letter) {
  probe.ran += letter;
  s.settings[1] = std::string(1, probe.leftover);
  s.screen().Teletype(std::string(1, probe.leftover));
}

template <char kLetter, auto... kResult>
auto ProbeAction(Session& s) {
  ProbeRan(s, kLetter);
  if constexpr (sizeof...(kResult) != 0) return (kResult, ...);
}

template <auto... kResult, size_t... kIndex>
constexpr auto ProbeActions(std::index_sequence<kIndex...>) {
  return std::array{&ProbeAction<static_cast<char>('A' + kIndex), kResult...>...};
}

// The stand-in action of a letter A to Z; it returns kResult, when given.
template <auto... kResult>
auto ProbeFor(char letter) {
  static constexpr auto actions = ProbeActions<kResult...>(std::make_index_sequence<26>{});
  return actions[static_cast<size_t>(letter - 'A')];
}

// A copy of a menu with every action replaced by set(entry's action, letter).
template <class Action, class Set>
std::vector<MenuEntry<Action>> Probed(std::span<const MenuEntry<Action>> menu, Set set) {
  std::vector<MenuEntry<Action>> copy(menu.begin(), menu.end());
  for (MenuEntry<Action>& e : copy) set(e.action, e.letter);
  return copy;
}

template <class Action>
std::string LettersOf(std::span<const MenuEntry<Action>> menu) {
  std::string letters;
  for (const MenuEntry<Action>& e : menu) letters += e.letter;
  return letters;
}

}  // namespace tova::test
