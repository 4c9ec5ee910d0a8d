#pragma once

#include <span>

#include "editors/field_walk.h"
#include "session/session.h"

namespace tova {

// Renames the twelve sales categories (slots 1-12), one 11-wide field after the other.
void CategoriesScreen(Session& session);

// Its fields, one per category, in the order they are walked.
std::span<const FieldSpec> CategoryFields();

}  // namespace tova
