// What stands for the fatal signals on Windows: the console's control events. Ctrl-C (where
// the console makes it an event, as while the main program or a script option runs),
// Ctrl-Break, the window closed, the user logging off and the system shutting down end the
// process; the actions added run first, on the thread the console starts for the event.
#include "platform/fatal_signals.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <mutex>

namespace tova {
namespace {

std::mutex gMutex;
std::array<void (*)(), 4> gActions{};
bool gInstalled = false;
bool gDone = false;

BOOL WINAPI OnControlEvent(DWORD) {
  std::lock_guard<std::mutex> lock(gMutex);
  if (!gDone) {
    gDone = true;
    for (void (*action)() : gActions)
      if (action) action();
  }
  // The handling that was there before ends the process (with STATUS_CONTROL_C_EXIT for
  // Ctrl-C and Ctrl-Break; the system ends it for the others).
  return FALSE;
}

}  // namespace

bool AddFatalSignalAction(void (*action)()) {
  std::lock_guard<std::mutex> lock(gMutex);
  auto free = std::find(gActions.begin(), gActions.end(), nullptr);
  if (free == gActions.end()) return false;
  *free = action;
  if (!gInstalled) gInstalled = SetConsoleCtrlHandler(OnControlEvent, TRUE) != FALSE;
  return gInstalled;
}

void RemoveFatalSignalAction(void (*action)()) {
  std::lock_guard<std::mutex> lock(gMutex);
  std::replace(gActions.begin(), gActions.end(), action, static_cast<void (*)()>(nullptr));
  if (std::none_of(gActions.begin(), gActions.end(), [](auto a) { return a != nullptr; }) &&
      gInstalled) {
    SetConsoleCtrlHandler(OnControlEvent, FALSE);
    gInstalled = false;
  }
}

}  // namespace tova
