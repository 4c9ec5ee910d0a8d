#pragma once

#include <span>

#include "screen/layout.h"
#include "session/session.h"

namespace tova {

// The frame every settings screen starts from: the whole screen cleared blue, the key hints,
// then its boxes and its texts in table order.
void DrawEditorScreen(Session& session, std::span<const BoxSpec> boxes,
                      std::span<const TextLine> lines);

}  // namespace tova
