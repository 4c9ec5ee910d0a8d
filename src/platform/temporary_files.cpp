/*
 * Keeps a fixed table of file names that a signal handler can unlink without allocating or
 * locking. A slot goes from free to reserved to live, then back to free, and only a live one is
 * unlinked.
 */
#include "platform/temporary_files.h"

#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <iterator>

namespace tova {
namespace {

struct Pending {
  char name[PATH_MAX];
  volatile sig_atomic_t state;  // kFree, kReserved or kLive
};
constexpr sig_atomic_t kFree = 0;
constexpr sig_atomic_t kReserved = 1;
constexpr sig_atomic_t kLive = 2;
Pending g_pending[4];

void SetState(int slot, sig_atomic_t state) {
  // The -1 of a failed reservation is accepted here, so callers can pass it on untested.
  if (slot < 0) return;
  std::atomic_signal_fence(std::memory_order_seq_cst);  // the name is written before it is live
  g_pending[slot].state = state;
}

}  // namespace

int ReserveTemporaryName(std::string_view name) {
  if (name.size() >= PATH_MAX) return -1;
  for (int i = 0; i < static_cast<int>(std::size(g_pending)); ++i) {
    Pending& p = g_pending[i];
    if (p.state != kFree) continue;
    p.state = kReserved;
    std::memcpy(p.name, name.data(), name.size());
    p.name[name.size()] = '\0';
    return i;
  }
  return -1;
}

void MarkTemporaryLive(int slot) {
  SetState(slot, kLive);
}

void ReleaseTemporaryName(int slot) {
  SetState(slot, kFree);
}

void RemoveTemporaryFilesNow() {
  // unlink may change errno, which the code the signal interrupted may still have to read.
  const int saved = errno;
  for (Pending& p : g_pending) {
    if (p.state == kLive) ::unlink(p.name);
    p.state = kFree;
  }
  errno = saved;
}

}  // namespace tova
