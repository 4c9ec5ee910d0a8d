#pragma once

#include <string_view>

#include "session/session.h"

namespace tova {

// Letter P of the printing menu: plain paper with a printed letterhead, or pre-printed
// stationery and the line to start printing on.
void PaperScreen(Session& session);

// Letter E: window envelopes and the column of the address, or mailing labels.
void EnvelopeScreen(Session& session);

// The number an entry's digits spell; an empty entry is 0.
int EntryValue(std::string_view entry);

}  // namespace tova
