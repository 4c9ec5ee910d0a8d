#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tova {

// The rules the settings screens apply to what the user enters, for a value that comes from
// elsewhere (a script, a hand-edited file). Values are code page 437 bytes.

// Why the screen that edits the slot would not take the value, in a few words ("longer than
// its field of 6 characters"); nothing when it would. The value's text is not repeated.
std::optional<std::string> RefusalFor(int slot, std::string_view value);

// The text that screen stores for a value it takes: an empty starting number becomes "0",
// no copies one copy, an empty address column column 1; everything else stays as it is.
std::string StoredValue(int slot, std::string_view value);

// What that screen stores for a loaded value the user leaves as it stands: a typed field's
// value cut to the field, as it is shown; every other value as it is.
std::string UntouchedStoredValue(int slot, std::string_view loaded);

}  // namespace tova
