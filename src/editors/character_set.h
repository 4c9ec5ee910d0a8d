#pragma once

#include <string>

#include "session/session.h"

namespace tova {

// Letter G of the printing menu: a warning page, then the six ready-made sets of heading
// characters; a chosen set is stored in slots 14 to 16.
void CharacterSetScreen(Session& session);

// The characters the six sets store in slot 14, 15 or 16, each once, in the order of the sets.
std::string SetCharacters(int slot);

}  // namespace tova
