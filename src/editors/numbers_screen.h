#pragma once

#include <span>
#include <string>
#include <string_view>

#include "editors/field_walk.h"
#include "session/session.h"

namespace tova {

// Edits the starting customer number (slot 13) and the number of invoice copies (slot 17).
void NumbersScreen(Session& session);

// Its fields: the starting customer number, then the copies.
std::span<const FieldSpec> NumberFields();

// What the screen makes of an entry in the field of that slot: no starting number is 0, no
// copies (or 0) is one; anything else stays as typed.
std::string NumberEntryValue(int slot, std::string_view entry);

}  // namespace tova
