#pragma once

#include <string_view>

#include "platform/term_caps.h"

namespace tova {

// Mouse reporting: presses and releases of the buttons (mode 1000), reported in the SGR form
// (mode 1006), which has no limit on the column; a terminal without 1006 uses the X10 form.
inline constexpr std::string_view kMouseReportingOn = "\x1b[?1000h\x1b[?1006h";
inline constexpr std::string_view kMouseReportingOff = "\x1b[?1006l\x1b[?1000l";

// Whether to ask for it: terminfo says the terminal has a mouse, and the user has not refused
// it with TOVA_MOUSE=0 (so that selecting text with the mouse works as in any other program).
bool WantMouseReporting(bool terminalHasMouse, const char* tovaMouse);

// Mouse reporting goes on and off with the alternate screen, so every way in (the start, a
// continue after a stop) and out (the end, the main application's start, a signal, a stop)
// switches both: on just after entering it, off just before leaving.
void SwitchMouseWithAlternateScreen(TermCaps& caps);

}  // namespace tova
