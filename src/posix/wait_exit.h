#pragma once

#include <sys/types.h>

namespace tova::posix {

// How a child process ended.
struct Exit {
  int waitError = 0;  // errno when it could not be waited for (ECHILD: not our child)
  int code = -1;      // its exit status; -1 when it did not exit by itself
  int signal = 0;     // the signal that ended it; 0 when none did
};

// Waits for the child to end, through any interruption by a signal.
Exit WaitExit(pid_t pid);

}  // namespace tova::posix
