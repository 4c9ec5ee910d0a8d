#include "platform/child_process.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include "platform/posix_errors.h"
#include "posix/signal_mask.h"
#include "posix/spawn.h"
#include "posix/unique_fd.h"
#include "posix/wait_exit.h"
#include "posix/write_all.h"

namespace tova {
namespace {

using posix::UniqueFd;

// Beyond this, what a program says is dropped: only its first words are ever shown.
constexpr size_t kOutputLimit = 64 * 1024;

// Feeds the input and collects the output at the same time, so that a program that talks
// while it reads can never stall against us. Returns when the program closes its output.
void Exchange(UniqueFd& in, UniqueFd& out, std::string_view input, ChildResult& result) {
  ::fcntl(in.get(), F_SETFL, O_NONBLOCK);
  std::string_view left = input;
  if (input.empty()) in.Reset();
  while (out) {
    pollfd fds[2] = {{out.get(), POLLIN, 0}, {in.get(), POLLOUT, 0}};
    if (::poll(fds, in ? 2 : 1, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (fds[0].revents) {
      char buffer[4096];
      const ssize_t n = ::read(out.get(), buffer, sizeof buffer);
      if (n > 0 && result.output.size() < kOutputLimit)
        result.output.append(buffer, static_cast<size_t>(n));
      if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) out.Reset();
    }
    if (in && fds[1].revents) {
      // As much as the pipe takes now; the rest waits for room.
      const int error = posix::WriteRest(in.get(), left);
      if (left.empty() || (error != EAGAIN && error != EWOULDBLOCK)) in.Reset();
    }
  }
  result.inputTaken = left.empty();
}

}  // namespace

ChildResult RunChild(const std::vector<std::string>& argv, std::string_view input, ChildOutput keep,
                     const std::vector<std::string>& env) {
  ChildResult result;
  posix::Pipe in, out;
  int error = posix::OpenPipe(in);
  if (error == 0) error = posix::OpenPipe(out);
  if (error != 0) {
    result.start = ErrnoStatus(error);
    return result;
  }
  posix::SigpipeBlock quiet;
  const posix::ChildStreams streams{
      .in = in.read.get(),
      .out = keep == ChildOutput::kBoth ? out.write.get() : posix::kNullDevice,
      .err = out.write.get()};
  pid_t pid = 0;
  const int spawned = posix::Spawn(argv, streams, env, pid);
  in.read.Reset();
  out.write.Reset();
  if (spawned != 0) {
    result.start = ErrnoStatus(spawned);
    return result;
  }
  Exchange(in.write, out.read, input, result);
  in.write.Reset();
  out.read.Reset();
  result.exitStatus = posix::WaitExit(pid).code;
  return result;
}

}  // namespace tova
