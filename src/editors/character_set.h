#pragma once

#include "session/session.h"

namespace tova {

// Letter G of the printing menu: a warning page, then the six ready-made sets of heading
// characters; a chosen set is stored in slots 14 to 16.
void CharacterSetScreen(Session& session);

}  // namespace tova
