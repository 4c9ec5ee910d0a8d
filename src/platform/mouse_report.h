#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "screen/input.h"

namespace tova {

// What a terminal's mouse report at the front of the bytes says. Both forms start with Esc [:
// the SGR form (mode 1006) "Esc [ < button ; column ; row M" (m for a release), and the older
// X10 form "Esc [ M" followed by three bytes, button, column and row, each plus 32.
struct MouseReport {
  enum Kind {
    kNotMouse,  // some other sequence, or not one at all
    kNeedMore,  // the start of a report; the rest has not come yet
    kReport,
  } kind = kNotMouse;
  size_t length = 0;  // of the whole report
  // The terminal's cell where the first button went down; nothing for a release, a drag, the
  // wheel or another button.
  std::optional<ClickCell> click = std::nullopt;
};

// timedOut: nothing more will come; a report cut short is then a report of nothing.
MouseReport ParseMouseReport(std::string_view bytes, bool timedOut);

}  // namespace tova
