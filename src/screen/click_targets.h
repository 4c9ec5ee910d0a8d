#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "screen/click.h"
#include "screen/layout.h"
#include "screen/screen.h"

namespace tova {

// The key hints of row 25, which a click turns into F1 and F10 wherever they are shown.
inline constexpr std::string_view kPreviousMenuHint = "F1 = Previous Menu";
inline constexpr std::string_view kExitProgramHint = "F10 = Exit Program";
inline constexpr int kHintRow = 25;
inline constexpr int kPreviousMenuHintCol = 2;
inline constexpr int kExitProgramHintCol = 62;

// The lines of a letter menu: each row of the table, from its first text's first cell to its
// last text's last cell, is the first character of its first text (the line's letter).
std::vector<ClickTarget> LetterLineTargets(std::span<const TextLine> lines);

// The key a click stands for: a target of the menu waiting for a key, or a key hint the
// screen shows; nothing for a click anywhere else.
std::optional<std::string> KeyForClick(const Screen& screen, std::span<const ClickTarget> menu,
                                       ClickCell click);

}  // namespace tova
