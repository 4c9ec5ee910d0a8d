#pragma once

#include "session/session.h"

namespace tova {

// Renames the twelve sales categories (slots 1-12), one 11-wide field after the other.
void CategoriesScreen(Session& session);

}  // namespace tova
