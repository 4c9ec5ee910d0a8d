/*
 * Forks a child to run a probe, without root's rights if asked, and brings its text back over a
 * pipe, with a line of its own when the child cannot start or dies by a signal.
 */
#include "support/child_run.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <exception>

#include "posix/wait_exit.h"
#include "posix/write_all.h"

namespace tova::test {
bool DropToNobody() {
  if (::geteuid() != 0) return true;
  // Groups go first: once the user id is no longer root's, the calls that change groups would be
  // refused.
  return ::setgroups(0, nullptr) == 0 && ::setresgid(kNobody, kNobody, kNobody) == 0 &&
         ::setresuid(kNobody, kNobody, kNobody) == 0;
}

std::string RunInChild(const std::function<std::string()>& probe, bool asNobody) {
  int fds[2];
  if (::pipe(fds) != 0) return "no pipe";
  const pid_t pid = ::fork();
  if (pid < 0) return "no fork";
  if (pid == 0) {
    ::close(fds[0]);
    std::string result;
    if (asNobody && !DropToNobody()) {
      result = "could not drop to user 65534";
    } else {
      try {
        result = probe();
      } catch (const std::exception& e) {
        result = std::string("threw: ") + e.what();
      }
    }
    posix::WriteAll(fds[1], result);
    ::_exit(0);  // no test teardown in the child
  }
  ::close(fds[1]);
  std::string text;
  char buf[4096];
  // Reads to end of file before waiting, because a child whose text overfills the pipe blocks
  // until someone reads it.
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) != 0;) {
    if (n < 0) break;
    text.append(buf, static_cast<size_t>(n));
  }
  ::close(fds[0]);
  const posix::Exit exit = posix::WaitExit(pid);
  if (exit.signal != 0) return "the child was ended by signal " + std::to_string(exit.signal);
  return text;
}

}  // namespace tova::test
