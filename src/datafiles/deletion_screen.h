#pragma once

#include "session/session.h"

namespace tova {

// Letter D of the main menu: erases CUSTOMER.RAN or INVOICE.RAN after a warning, a choice of
// the file, a sequence of tones and a last-chance question.
void DeletionScreen(Session& session);

// The message that follows a deletion that was asked for and got as far as DeleteFile with
// the given result; waits for a key.
void ReportDeletion(Session& session, int result);

}  // namespace tova
