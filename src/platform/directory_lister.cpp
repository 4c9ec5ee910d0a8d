#include "platform/directory_lister.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/posix_errors.h"
#include "posix/spawn.h"
#include "posix/unique_fd.h"
#include "posix/wait_exit.h"

namespace tova {
namespace {

void Drain(int fd, const std::function<void(std::string_view)>& output) {
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    output(std::string_view(buffer, static_cast<size_t>(n)));
  }
}

// A listing that did not run, in the words the screen prints after the drive letter.
Status NotRun(int error, const char* words) {
  return Status::Because(std::string(words) + std::strerror(error), ErrorCodeOf(error));
}

Status Ended(const posix::Exit& exit) {
  if (exit.waitError != 0) return NotRun(exit.waitError, "cannot wait for ls: ");
  if (exit.signal != 0) return Status::Because("ls ended by signal " + std::to_string(exit.signal));
  // A listing that ran but found nothing to list has said why on its error output.
  return Status{};
}

}  // namespace

Status SystemDirectoryLister::List(const std::filesystem::path& dir,
                                   const std::function<void(std::string_view)>& output) {
  posix::Pipe pipe;
  if (const int error = posix::OpenPipe(pipe)) return NotRun(error, "cannot run ls: ");
  // Its standard input is /dev/null and both its outputs go into the pipe.
  const posix::ChildStreams streams{.out = pipe.write.get(), .err = pipe.write.get()};
  pid_t pid = 0;
  const int error = posix::Spawn({"ls", "-l", "--", dir.string()}, streams, {}, pid);
  pipe.write.Reset();
  if (error != 0) return NotRun(error, "cannot run ls: ");
  Drain(pipe.read.get(), output);
  pipe.read.Reset();
  return Ended(posix::WaitExit(pid));
}

}  // namespace tova
