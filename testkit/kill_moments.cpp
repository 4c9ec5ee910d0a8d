/*
 * Picks random delays for killing a child process and carries out the kill, measuring how long the
 * child ran. The times of whole runs go back in through Learn; until the first one is there, Next
 * gives zero.
 */
#include "testkit/kill_moments.h"

#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <vector>

namespace tova::test {

void KillMoments::Learn(Clock::duration took) {
  whole_.push_back(took);
  if (whole_.size() > 5) whole_.pop_front();
}

Clock::duration KillMoments::Next() {
  if (whole_.empty()) return Clock::duration::zero();
  std::vector<Clock::duration> sorted(whole_.begin(), whole_.end());
  // Of five times this is index 2, the third smallest; of two, the larger.
  const auto middle = sorted.begin() + static_cast<long>(sorted.size() / 2);
  std::nth_element(sorted.begin(), middle, sorted.end());
  std::uniform_int_distribution<long> moment(0, middle->count());
  return Clock::duration(moment(random_));
}

int EndAfter(pid_t child, int sig, Clock::time_point started, Clock::duration delay,
             Clock::duration& took) {
  int status = 0;
  // The moments are microseconds apart, too fine for a sleep: the wait spins.
  while (::waitpid(child, &status, WNOHANG) == 0) {
    // A child that ends just before the kill stays unreaped until the next waitpid, so the signal
    // cannot reach another process and the status shows the child's own exit.
    if (delay < Clock::duration::zero() || Clock::now() - started < delay) continue;
    ::kill(child, sig);
    ::waitpid(child, &status, 0);
    break;
  }
  took = Clock::now() - started;
  return status;
}

}  // namespace tova::test
