#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tova {

// The rules the settings screens apply to what the user enters, for a value that comes from
// elsewhere (a script, a hand-edited file). Values are code page 437 bytes.

// Why the screen that edits the slot would not take the value, in a few words ("longer than
// its field of 6 characters"); nothing when it would. The value's text is not repeated.
std::optional<std::string> RefusalFor(int slot, std::string_view value);

// The text that screen stores for a value it takes: an empty starting number becomes "0",
// no copies one copy, an empty address column column 1; everything else stays as it is.
std::string StoredValue(int slot, std::string_view value);

// What the screen of a slot takes, as the rules above apply it: a typed field of a width,
// taking the character classes of a mask (chars::), perhaps only a range of numbers; or, with
// width 0, one of a few fixed texts.
struct SettingRule {
  std::string_view screen;  // the menu lines that lead to it: "PRINTING, PAPER"
  int width = 0;
  int allowed = 0;
  std::optional<std::pair<int, int>> range;  // first and last
  std::vector<std::string> choices;          // code page 437
};
SettingRule RuleOf(int slot);

// The classes of a mask, each in a word or a few: "letters", "digits", ...
std::vector<std::string> ClassNames(int allowed);

// The rule in words, for a description: "up to 6 characters, letters, digits and punctuation
// only", "YES or NO"; what the screen stores other than typed is said after a ';'.
std::string RuleInWords(int slot);

}  // namespace tova
