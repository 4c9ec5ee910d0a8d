#include "platform/fatal_signals.h"

#include <signal.h>

#include <atomic>
#include <cerrno>
#include <iterator>
#include <vector>

namespace tova {
namespace {

// Every signal whose default action ends the process, but SIGKILL and SIGSTOP-like ones that
// cannot be caught; the real-time signals (whose numbers the C library knows only at run time)
// are added to these.
constexpr int kStandardSignals[] = {SIGTERM, SIGHUP,  SIGINT,    SIGQUIT,  SIGABRT, SIGSEGV,
                                    SIGBUS,  SIGFPE,  SIGILL,    SIGXFSZ,  SIGPIPE, SIGUSR1,
                                    SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF,  SIGSYS,  SIGTRAP,
                                    SIGXCPU, SIGPOLL, SIGPWR,    SIGSTKFLT};

using Action = void (*)();
static_assert(std::atomic<Action>::is_always_lock_free, "read by a signal handler");

// Process-wide because a signal handler can reach nothing else: the actions it takes, and what
// each signal was handled by before, which takes the signal on once the actions are done.
std::atomic<Action> g_actions[4];
struct sigaction g_before[NSIG];

void OnFatalSignal(int sig) {
  const int saved = errno;
  for (std::atomic<Action>& action : g_actions)
    if (const Action a = action.load()) a();
  if (sig > 0 && sig < NSIG) ::sigaction(sig, &g_before[sig], nullptr);
  // Held off until this handler returns, when the handling from before takes it.
  ::raise(sig);
  errno = saved;
}

bool AnyAction() {
  for (const std::atomic<Action>& action : g_actions)
    if (action.load()) return true;
  return false;
}

void Catch() {
  struct sigaction sa {};
  sa.sa_handler = OnFatalSignal;
  sigfillset(&sa.sa_mask);
  for (const int sig : FatalSignals()) {
    ::sigaction(sig, nullptr, &g_before[sig]);
    if (g_before[sig].sa_handler != SIG_IGN) ::sigaction(sig, &sa, nullptr);
  }
}

// Where the signal is still ours; a signal another part has taken meanwhile stays with it.
void Release() {
  for (const int sig : FatalSignals()) {
    struct sigaction now {};
    if (::sigaction(sig, nullptr, &now) == 0 && now.sa_handler == OnFatalSignal)
      ::sigaction(sig, &g_before[sig], nullptr);
  }
}

}  // namespace

std::vector<int> FatalSignals() {
  std::vector<int> signals(std::begin(kStandardSignals), std::end(kStandardSignals));
  for (int sig = SIGRTMIN; sig <= SIGRTMAX; ++sig) signals.push_back(sig);
  return signals;
}

bool AddFatalSignalAction(Action action) {
  if (!AnyAction()) Catch();
  for (std::atomic<Action>& slot : g_actions) {
    Action empty = nullptr;
    if (slot.load() == action || slot.compare_exchange_strong(empty, action)) return true;
  }
  return false;
}

// The later actions move up, keeping their order; meanwhile one may be in two slots, never in
// none.
void RemoveFatalSignalAction(Action action) {
  size_t to = 0;
  for (std::atomic<Action>& slot : g_actions)
    if (const Action a = slot.load(); a != action) g_actions[to++].store(a);
  while (to < std::size(g_actions)) g_actions[to++].store(nullptr);
  if (!AnyAction()) Release();
}

}  // namespace tova
