#pragma once

#include <cstdint>
#include <string>

#include "screen/ui.h"

namespace tova {

// Character classes of the allowed mask (only the low 8 bits count).
namespace chars {
constexpr int kLetters = 1;
constexpr int kDigits = 2;
constexpr int kPunctuation = 4;  // every other character 33-126
constexpr int kHigh = 16;        // 128-255
constexpr int kBlank = 32;
constexpr int kAll = -1;
}  // namespace chars

// Whether a field with this allowed mask takes the character: a typeable one (32-126,
// 128-255) of an allowed class. No field takes a control character.
bool FieldTakes(int allowed, uint8_t ch);

struct EditOptions {
  char fill = '-';
  bool leaveOnOtherExtendedKeys = true;
  bool bellOnRefusedKeys = true;
  bool bellWhenTypingAtEnd = true;
};

// Edits buffer (its size is the field width) in place in the field that starts at the cursor;
// length is read at the start and written back. Returns the code of the ending key.
int RunEditor(Ui& ui, const EditOptions& options, std::string& buffer, int& length, int allowed,
              int mustFill, int attr);

// Edits text in place in a field of width cells at (row, col): on return it holds the edited
// value, trailing blanks the user typed included. Returns the code of the ending key: 13 Enter,
// 27 Esc, -59..-68 F1..F10, -72 Up, -80 Down, -73 PgUp, -81 PgDn, -15 Shift-Tab, and minus
// the scan code of any other extended key.
int EditField(Ui& ui, std::string& text, int width, int row, int col, int allowed, int mustFill,
              int attr);

}  // namespace tova
