#pragma once

#include "session/session.h"

namespace tova {

// Edits the sales tax rate (slot 18) and the twelve tax flags (slots 19-30).
void SalesTaxScreen(Session& session);

}  // namespace tova
