#pragma once

#include <string>
#include <string_view>

#include "session/session.h"

namespace tova {

// Letter P of the printing menu: plain paper with a printed letterhead, or pre-printed
// stationery and the line to start printing on.
void PaperScreen(Session& session);

// Letter E: window envelopes and the column of the address, or mailing labels.
void EnvelopeScreen(Session& session);

// The number entries of both screens: two digits at most.
inline constexpr int kNumberEntryWidth = 2;
inline constexpr int kLastStartLine = 15;
inline constexpr int kLastAddressColumn = 45;

// Whether the screens take an entry: a start line of 0 to 15 (empty too), an address column
// of 1 to 45 (empty too, which stands for 1).
bool StartLineInRange(std::string_view entry);
bool AddressColumnInRange(std::string_view entry);

// The address column stored for an entry the envelope screen took.
std::string AddressColumnValue(std::string_view entry);

}  // namespace tova
