/*
 * Repeats waitpid while signals interrupt it, then sorts the status into an exit code or a signal
 * number.
 */
#include "posix/wait_exit.h"

#include <sys/wait.h>

#include <cerrno>

namespace tova::posix {

Exit WaitExit(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return Exit{.waitError = errno};
  if (WIFEXITED(status)) return Exit{.code = WEXITSTATUS(status)};
  if (WIFSIGNALED(status)) return Exit{.signal = WTERMSIG(status)};
  return Exit{};
}

}  // namespace tova::posix
