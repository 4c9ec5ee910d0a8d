#include "platform/fatal_signals.h"

#include <signal.h>

#include <atomic>
#include <cerrno>
#include <iterator>

namespace tova {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGABRT,
                            SIGSEGV, SIGBUS, SIGFPE, SIGILL,  SIGXFSZ};
constexpr size_t kCount = std::size(kSignals);

using Action = void (*)();
static_assert(std::atomic<Action>::is_always_lock_free, "read by a signal handler");

// Process-wide because a signal handler can reach nothing else: the actions it takes, and what
// each signal was handled by before, which takes the signal on once the actions are done.
std::atomic<Action> g_actions[4];
struct sigaction g_before[kCount];

void OnFatalSignal(int sig) {
  const int saved = errno;
  for (std::atomic<Action>& action : g_actions)
    if (const Action a = action.load()) a();
  for (size_t i = 0; i < kCount; ++i)
    if (kSignals[i] == sig) ::sigaction(sig, &g_before[i], nullptr);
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
  for (size_t i = 0; i < kCount; ++i) {
    ::sigaction(kSignals[i], nullptr, &g_before[i]);
    if (g_before[i].sa_handler != SIG_IGN) ::sigaction(kSignals[i], &sa, nullptr);
  }
}

// Where the signal is still ours; a signal another part has taken meanwhile stays with it.
void Release() {
  for (size_t i = 0; i < kCount; ++i) {
    struct sigaction now {};
    if (::sigaction(kSignals[i], nullptr, &now) == 0 && now.sa_handler == OnFatalSignal)
      ::sigaction(kSignals[i], &g_before[i], nullptr);
  }
}

}  // namespace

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
