#pragma once

#include <signal.h>

namespace tova::posix {

// While it lives, a write to a pipe or FIFO whose reader has gone fails with EPIPE instead of
// ending the whole program (the terminal would be left in raw mode). A SIGPIPE raised in the
// meantime is taken out of the queue before the old mask comes back.
class SigpipeBlock {
 public:
  SigpipeBlock();
  ~SigpipeBlock();
  SigpipeBlock(const SigpipeBlock&) = delete;
  SigpipeBlock& operator=(const SigpipeBlock&) = delete;

 private:
  sigset_t old_;
};

}  // namespace tova::posix
