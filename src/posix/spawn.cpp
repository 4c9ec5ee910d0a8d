/*
 * Starts a child through posix_spawnp from three prepared parts: stream redirections, signal
 * attributes and a merged environment. The two wrapper classes keep an error code instead of
 * throwing, and Spawn looks at both before it uses them.
 */
#include "posix/spawn.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>

#include <cerrno>
#include <string_view>

extern char** environ;

namespace tova::posix {
namespace {

// "PATH=/bin" gives "PATH"; an entry without '=' is a name as a whole, since find then returns
// npos.
std::string_view NameOf(std::string_view entry) {
  return entry.substr(0, entry.find('='));
}

// The inherited environment with the given entries put in place of those of the same name.
std::vector<std::string> ChildEnvironment(const std::vector<std::string>& overrides) {
  std::vector<std::string> env;
  for (char** e = environ; e && *e; ++e) {
    bool replaced = false;
    // Whole names are compared, so an override of PATH leaves an inherited PATH_INFO alone.
    for (const std::string& o : overrides) replaced = replaced || NameOf(o) == NameOf(*e);
    if (!replaced) env.emplace_back(*e);
  }
  env.insert(env.end(), overrides.begin(), overrides.end());
  return env;
}

// The pointers lead into texts, which must stay alive and unchanged while they are used. The null
// at the end is how the child's argv and environment are known to stop.
std::vector<char*> CStrings(std::vector<std::string>& texts) {
  std::vector<char*> out;
  for (std::string& t : texts) out.push_back(t.data());
  out.push_back(nullptr);
  return out;
}

class FileActions {
 public:
  FileActions() { error_ = posix_spawn_file_actions_init(&actions_); }
  ~FileActions() {
    if (error_ == 0) posix_spawn_file_actions_destroy(&actions_);
  }
  FileActions(const FileActions&) = delete;
  FileActions& operator=(const FileActions&) = delete;

  // The stream `target` of the child: fd, or /dev/null opened with flags.
  void Stream(int fd, int target, int flags) {
    // After a failure nothing more is added, so error() reports the first one.
    if (error_ != 0) return;
    error_ = fd == kNullDevice
                 ? posix_spawn_file_actions_addopen(&actions_, target, "/dev/null", flags, 0)
                 : posix_spawn_file_actions_adddup2(&actions_, fd, target);
  }
  int error() const { return error_; }
  const posix_spawn_file_actions_t* get() const { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_;
  int error_ = 0;
};

// A clean signal state for the child: nothing blocked, and SIGPIPE, which a caller may hold
// blocked while it feeds a pipe, back at its default.
class CleanSignals {
 public:
  CleanSignals() {
    if ((error_ = posix_spawnattr_init(&attr_)) != 0) return;
    sigset_t none, pipeOnly;
    sigemptyset(&none);
    sigemptyset(&pipeOnly);
    sigaddset(&pipeOnly, SIGPIPE);
    posix_spawnattr_setsigmask(&attr_, &none);
    // An ignored signal stays ignored across exec, so an empty mask alone would not bring SIGPIPE
    // back to its default.
    posix_spawnattr_setsigdefault(&attr_, &pipeOnly);
    // Without these flags the spawn would disregard the mask and the default set.
    posix_spawnattr_setflags(&attr_, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  }
  ~CleanSignals() {
    if (error_ == 0) posix_spawnattr_destroy(&attr_);
  }
  CleanSignals(const CleanSignals&) = delete;
  CleanSignals& operator=(const CleanSignals&) = delete;
  int error() const { return error_; }
  const posix_spawnattr_t* get() const { return &attr_; }

 private:
  posix_spawnattr_t attr_;
  int error_ = 0;
};

}  // namespace

int Spawn(const std::vector<std::string>& argv, const ChildStreams& streams,
          const std::vector<std::string>& env, pid_t& pid) {
  // An empty argv has no program name, and argp[0] below would be null.
  if (argv.empty()) return EINVAL;
  FileActions actions;
  actions.Stream(streams.in, 0, O_RDONLY);
  actions.Stream(streams.out, 1, O_WRONLY);
  actions.Stream(streams.err, 2, O_WRONLY);
  const CleanSignals signals;
  if (actions.error() != 0) return actions.error();
  if (signals.error() != 0) return signals.error();
  // Copies, because the spawn call takes pointers to non-const char; they live until it has
  // returned.
  std::vector<std::string> args = argv;
  std::vector<std::string> environment = ChildEnvironment(env);
  std::vector<char*> argp = CStrings(args);
  std::vector<char*> envp = CStrings(environment);
  // The error comes back as the return value, not through errno.
  return posix_spawnp(&pid, argp[0], actions.get(), signals.get(), argp.data(), envp.data());
}

}  // namespace tova::posix
