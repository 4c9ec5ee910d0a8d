#pragma once

#include <optional>
#include <span>
#include <string>

#include "screen/click.h"
#include "screen/input.h"
#include "screen/screen.h"

namespace tova {

// The key a click stands for: a target of the menu waiting for a key, or the F1 or F10 hint
// where the screen shows it; nothing for a click anywhere else.
std::optional<std::string> KeyForClick(const Screen& screen, std::span<const ClickTarget> menu,
                                       ClickCell click);

}  // namespace tova
