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

// While it lives, every signal waits: what is done meanwhile cannot be cut in two by a handler
// (a terminal's restore, a file created and made known to the signal path). A signal that
// came meanwhile is taken when it ends. Safe in a signal handler.
class AllSignalsHeld {
 public:
  AllSignalsHeld();
  ~AllSignalsHeld();
  AllSignalsHeld(const AllSignalsHeld&) = delete;
  AllSignalsHeld& operator=(const AllSignalsHeld&) = delete;

 private:
  sigset_t old_;
  bool held_ = false;
};

}  // namespace tova::posix
