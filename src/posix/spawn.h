#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace tova::posix {

// A standard stream of a started program: one of our descriptors, or /dev/null.
inline constexpr int kNullDevice = -1;
struct ChildStreams {
  int in = kNullDevice;
  int out = kNullDevice;
  int err = kNullDevice;
};

// Starts a program found on PATH without a shell: argv[0] is its name and every further item
// one argument, passed as it stands. It gets the streams, no blocked signals and SIGPIPE at its
// default action whatever ours are, and the inherited environment with env's NAME=value
// entries in place of those of the same name. Returns 0 with pid set, or the errno that kept
// it from starting (ENOENT: no such program).
int Spawn(const std::vector<std::string>& argv, const ChildStreams& streams,
          const std::vector<std::string>& env, pid_t& pid);

}  // namespace tova::posix
