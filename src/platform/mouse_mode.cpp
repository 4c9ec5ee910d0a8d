/*
 * Decides whether to report the mouse and splices the switches into the terminal's own strings.
 */
#include "platform/mouse_mode.h"

#include <string>

namespace tova {

bool WantMouseReporting(bool terminalHasMouse, const char* tovaMouse) {
  return terminalHasMouse && !(tovaMouse != nullptr && std::string_view(tovaMouse) == "0");
}

// Call once per caps: each call adds the sequences again.
void SwitchMouseWithAlternateScreen(TermCaps& caps) {
  caps.enterAlternate += kMouseReportingOn;
  caps.leaveAlternate.insert(0, kMouseReportingOff);
}

}  // namespace tova
