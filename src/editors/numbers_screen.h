#pragma once

#include "session/session.h"

namespace tova {

// Edits the starting customer number (slot 13) and the number of invoice copies (slot 17).
void NumbersScreen(Session& session);

}  // namespace tova
