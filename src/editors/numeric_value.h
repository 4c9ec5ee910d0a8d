#pragma once

#include <string_view>

namespace tova {

// The number the text's leading digits spell, 0 when it starts with no digit (an empty entry
// included). Entries are at most a few digits; a longer run stops growing at the int maximum.
int NumericValue(std::string_view text);

}  // namespace tova
