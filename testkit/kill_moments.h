#pragma once

#include <sys/types.h>

#include <chrono>
#include <deque>
#include <random>

namespace tova::test {

using Clock = std::chrono::steady_clock;

// Random moments to end a run at, spread over the time a whole run takes: the middle one of
// the last five let to finish (the first five, then one in eight), as that time changes with
// the load of the machine.
class KillMoments {
 public:
  explicit KillMoments(unsigned seed) : random_(seed) {}
  // Whether run n (from 1) is to be let finish and its time learnt.
  bool Whole(int n) const { return n <= 5 || n % 8 == 0; }
  void Learn(Clock::duration took);
  Clock::duration Next();

 private:
  std::deque<Clock::duration> whole_;
  std::mt19937 random_;
};

// Waits for child, sending it sig once delay has passed since started (never, where delay is
// negative); its wait status. took is how long it ran from started.
int EndAfter(pid_t child, int sig, Clock::time_point started, Clock::duration delay,
             Clock::duration& took);

}  // namespace tova::test
