#pragma once

#include <array>
#include <string_view>

#include "editors/field_walk.h"
#include "session/session.h"

namespace tova {

// Edits six consecutive free-text slots from firstSlot, one line each, under a title. Each
// line is kept to 50 characters and stored without trailing blanks as soon as its field
// ends; F1 or F10 leave at once.
void LineBlockEditor(Session& session, std::string_view title, int firstSlot);

// The six fields of the block from firstSlot, top to bottom.
std::array<FieldSpec, 6> LineBlockFields(int firstSlot);

// Letter H of the printing menu: the six header lines (slots 34 to 39).
void HeaderLinesEditor(Session& session);

// Letter F: the six footer lines (slots 40 to 45).
void FooterLinesEditor(Session& session);

}  // namespace tova
