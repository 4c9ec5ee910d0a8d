/*
 * Guards change the calling thread's signal mask and put the saved one back, so nested guards must
 * end in reverse order.
 */
#include "posix/signal_mask.h"

#include <pthread.h>
#include <time.h>

namespace tova::posix {
namespace {

sigset_t JustSigpipe() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGPIPE);
  return set;
}

}  // namespace

SigpipeBlock::SigpipeBlock() {
  const sigset_t set = JustSigpipe();
  pthread_sigmask(SIG_BLOCK, &set, &old_);
}

SigpipeBlock::~SigpipeBlock() {
  const sigset_t set = JustSigpipe();
  sigset_t pending;
  // A SIGPIPE still pending would be delivered on unblocking, so it is consumed first, unless the
  // caller already had it blocked.
  if (!sigismember(&old_, SIGPIPE) && sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE)) {
    const timespec now{0, 0};
    sigtimedwait(&set, nullptr, &now);
  }
  pthread_sigmask(SIG_SETMASK, &old_, nullptr);
}

AllSignalsHeld::AllSignalsHeld() {
  sigset_t all;
  sigfillset(&all);
  held_ = pthread_sigmask(SIG_BLOCK, &all, &old_) == 0;
}

AllSignalsHeld::~AllSignalsHeld() {
  // After a failed block, old_ holds no mask to restore.
  if (held_) pthread_sigmask(SIG_SETMASK, &old_, nullptr);
}

}  // namespace tova::posix
