#pragma once

#include "session/session.h"

namespace tova {

// Letter P of the printing menu: plain paper with a printed letterhead, or pre-printed
// stationery and the line to start printing on.
void PaperScreen(Session& session);

// Letter E: window envelopes and the column of the address, or mailing labels.
void EnvelopeScreen(Session& session);

}  // namespace tova
