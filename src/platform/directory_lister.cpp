#include "platform/directory_lister.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

extern char** environ;

namespace tova {
namespace {

// The child's standard input is /dev/null and both its outputs go into the pipe.
class SpawnActions {
 public:
  explicit SpawnActions(int writeEnd) {
    posix_spawn_file_actions_init(&actions_);
    posix_spawn_file_actions_addopen(&actions_, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions_, writeEnd, 1);
    posix_spawn_file_actions_adddup2(&actions_, writeEnd, 2);
  }
  ~SpawnActions() { posix_spawn_file_actions_destroy(&actions_); }
  SpawnActions(const SpawnActions&) = delete;
  SpawnActions& operator=(const SpawnActions&) = delete;
  const posix_spawn_file_actions_t* get() const { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
};

void Drain(int fd, const std::function<void(std::string_view)>& output) {
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    output(std::string_view(buffer, static_cast<size_t>(n)));
  }
}

std::optional<std::string> Wait(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return std::string("cannot wait for ls: ") + std::strerror(errno);
  if (WIFSIGNALED(status)) return "ls ended by signal " + std::to_string(WTERMSIG(status));
  // A listing that ran but found nothing to list has said why on its error output.
  return std::nullopt;
}

}  // namespace

std::optional<std::string> SystemDirectoryLister::List(
    const std::filesystem::path& dir, const std::function<void(std::string_view)>& output) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return std::string("cannot run ls: ") + std::strerror(errno);
  pid_t pid = 0;
  int error = 0;
  {
    const SpawnActions actions(fds[1]);
    std::string path = dir.string();
    char* argv[] = {const_cast<char*>("ls"), const_cast<char*>("-l"), const_cast<char*>("--"),
                    path.data(), nullptr};
    error = ::posix_spawnp(&pid, "ls", actions.get(), nullptr, argv, environ);
  }
  ::close(fds[1]);
  if (error != 0) {
    ::close(fds[0]);
    return std::string("cannot run ls: ") + std::strerror(error);
  }
  Drain(fds[0], output);
  ::close(fds[0]);
  return Wait(pid);
}

}  // namespace tova
