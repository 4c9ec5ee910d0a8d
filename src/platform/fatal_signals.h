#pragma once

#include <vector>

namespace tova {

// The last moments of a process that a signal ends (every signal whose default action ends the
// process and that can be caught, FatalSignals): what the program must not leave as it is (a
// partial file, the terminal in raw mode) is put right first. The actions run in the order
// they were added, once, with every signal held off meanwhile; then the process ends by the
// signal as it would have, by the handling that was in place before the first action came. A
// signal ignored then stays ignored (nohup, a background job). An action may use only what a
// signal handler may. Up to four at a time; from one thread.
bool AddFatalSignalAction(void (*action)());
// Takes the action back; with the last one, the handling that was in place before is back.
void RemoveFatalSignalAction(void (*action)());

// SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGXFSZ, SIGPIPE,
// SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGSYS, SIGTRAP, SIGXCPU, SIGPOLL, SIGPWR,
// SIGSTKFLT and the real-time signals.
std::vector<int> FatalSignals();

}  // namespace tova
