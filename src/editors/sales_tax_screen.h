#pragma once

#include <span>

#include "editors/field_walk.h"
#include "session/session.h"

namespace tova {

// Edits the sales tax rate (slot 18) and the twelve tax flags (slots 19-30).
void SalesTaxScreen(Session& session);

// Its fields: the rate, then the flag of each category.
std::span<const FieldSpec> SalesTaxFields();

}  // namespace tova
