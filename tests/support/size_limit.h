#pragma once

#include <signal.h>
#include <sys/resource.h>

namespace tova::test {

// A file size limit for the length of a test: writes past it fail as on a full disk. By
// default SIGXFSZ is ignored meanwhile; a test of code that must survive the signal itself
// asks for the default action, which ends the process.
class SizeLimit {
 public:
  explicit SizeLimit(rlim_t bytes, bool ignoreSignal = true) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    handler_ = signal(SIGXFSZ, ignoreSignal ? SIG_IGN : SIG_DFL);
    struct rlimit small = saved_;
    small.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &small);
  }
  void Lift() { setrlimit(RLIMIT_FSIZE, &saved_); }
  ~SizeLimit() {
    Lift();
    signal(SIGXFSZ, handler_);
  }
  SizeLimit(const SizeLimit&) = delete;
  SizeLimit& operator=(const SizeLimit&) = delete;

 private:
  struct rlimit saved_ {};
  sighandler_t handler_;
};

}  // namespace tova::test
