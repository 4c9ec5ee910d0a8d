#include "platform/child_process.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/sigpipe_block.h"

extern char** environ;

namespace tova {
namespace {

// Beyond this, what a program says is dropped: only its first words are ever shown.
constexpr size_t kOutputLimit = 64 * 1024;

class Fd {
 public:
  Fd() = default;
  ~Fd() { Close(); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  bool open() const { return fd_ >= 0; }
  void Reset(int fd) {
    Close();
    fd_ = fd;
  }
  void Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

 private:
  int fd_ = -1;
};

struct Pipe {
  Fd read;
  Fd write;
  int Open() {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return errno;
    read.Reset(fds[0]);
    write.Reset(fds[1]);
    return 0;
  }
};

std::string_view NameOf(std::string_view entry) {
  return entry.substr(0, entry.find('='));
}

// The inherited environment with the given entries put in place of those of the same name.
std::vector<std::string> ChildEnvironment(const std::vector<std::string>& overrides) {
  std::vector<std::string> env;
  for (char** e = environ; e && *e; ++e) {
    bool replaced = false;
    for (const std::string& o : overrides) replaced = replaced || NameOf(o) == NameOf(*e);
    if (!replaced) env.emplace_back(*e);
  }
  env.insert(env.end(), overrides.begin(), overrides.end());
  return env;
}

std::vector<char*> CStrings(std::vector<std::string>& texts) {
  std::vector<char*> out;
  for (std::string& t : texts) out.push_back(t.data());
  out.push_back(nullptr);
  return out;
}

// Starts the program with the pipes on its standard streams and default signal handling.
int Spawn(pid_t& pid, std::vector<std::string> argv, std::vector<std::string> env, int in, int out,
          ChildOutput keep) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in, 0);
  if (keep == ChildOutput::kBoth)
    posix_spawn_file_actions_adddup2(&actions, out, 1);
  else
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, out, 2);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none, pipeOnly;
  sigemptyset(&none);
  sigemptyset(&pipeOnly);
  sigaddset(&pipeOnly, SIGPIPE);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &pipeOnly);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  std::vector<char*> args = CStrings(argv);
  std::vector<char*> envp = CStrings(env);
  const int error = posix_spawnp(&pid, args[0], &actions, &attr, args.data(), envp.data());
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  return error;
}

// Feeds the input and collects the output at the same time, so that a program that talks
// while it reads can never stall against us. Returns when the program closes its output.
void Exchange(Fd& in, Fd& out, std::string_view input, ChildResult& result) {
  ::fcntl(in.get(), F_SETFL, O_NONBLOCK);
  size_t sent = 0;
  if (input.empty()) in.Close();
  while (out.open()) {
    pollfd fds[2] = {{out.get(), POLLIN, 0}, {in.get(), POLLOUT, 0}};
    if (::poll(fds, in.open() ? 2 : 1, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (fds[0].revents) {
      char buffer[4096];
      const ssize_t n = ::read(out.get(), buffer, sizeof buffer);
      if (n > 0 && result.output.size() < kOutputLimit)
        result.output.append(buffer, static_cast<size_t>(n));
      if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) out.Close();
    }
    if (in.open() && fds[1].revents) {
      const ssize_t n = ::write(in.get(), input.data() + sent, input.size() - sent);
      if (n > 0) sent += static_cast<size_t>(n);
      if (sent == input.size() || (n < 0 && errno != EINTR && errno != EAGAIN)) in.Close();
    }
  }
  result.inputTaken = sent == input.size();
}

int WaitFor(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0)
    if (errno != EINTR) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

ChildResult RunChild(const std::vector<std::string>& argv, std::string_view input, ChildOutput keep,
                     const std::vector<std::string>& env) {
  ChildResult result;
  if (argv.empty()) {
    result.startError = EINVAL;
    return result;
  }
  Pipe in, out;
  if ((result.startError = in.Open()) != 0 || (result.startError = out.Open()) != 0) return result;
  SigpipeBlock quiet;
  pid_t pid = 0;
  result.startError = Spawn(pid, argv, ChildEnvironment(env), in.read.get(), out.write.get(), keep);
  in.read.Close();
  out.write.Close();
  if (result.startError != 0) return result;
  Exchange(in.write, out.read, input, result);
  in.write.Close();
  out.read.Close();
  result.exitStatus = WaitFor(pid);
  return result;
}

}  // namespace tova
