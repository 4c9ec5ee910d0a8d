#include "platform/tty.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "platform/fatal_signals.h"
#include "posix/signal_mask.h"
#include "posix/write_all.h"

namespace tova {
namespace {

// Everything a signal handler needs to give the terminal back, or to take it again after a
// stop. It must be a global: a handler is called with the signal's number alone, so what it
// works on can only be where it finds it without being told. It is plain data (no allocation,
// no lock), filled before the terminal is changed. The other globals a handler reads are there
// for the same reason: the actions and earlier handling in platform/fatal_signals, and the
// names of the temporary files in files/temp_file.
struct HeldTerminal {
  int fd = -1;   // the terminal's modes are set through the input;
  int out = -1;  // its escape sequences go to the output, as the input may be read-only
  termios saved{};
  char bytes[256] = {};
  size_t length = 0;
  size_t resetLength = 0;             // the bytes before the normal screen is asked back
  volatile sig_atomic_t entered = 0;  // the start-up sequences have gone out
  termios raw{};
  char enter[128] = {};  // what takes the terminal again after a stop
  size_t enterLength = 0;
  volatile sig_atomic_t active = 0;
  int wake[2] = {-1, -1};  // the resize signal's self-pipe
};
HeldTerminal g_heldTerminal;

void OnResize(int) {
  int saved = errno;
  [[maybe_unused]] ssize_t n = write(g_heldTerminal.wake[1], "w", 1);
  errno = saved;
}

void Handle(int sig, void (*handler)(int), int flags, struct sigaction* before = nullptr) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = flags;
  sigaction(sig, &sa, before);
}

// A stop from outside (kill -TSTP; Ctrl-Z itself is a key in raw mode): the shell gets its
// terminal back as it was, and on continuing the program takes it again and repaints.
void OnStop(int) {
  int saved = errno;
  if (g_heldTerminal.active) {
    RestoreTerminalNow();
    Handle(SIGTSTP, SIG_DFL, 0);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    raise(SIGTSTP);  // the process stops here until it is continued
    tcsetattr(g_heldTerminal.fd, TCSAFLUSH, &g_heldTerminal.raw);
    posix::WriteAll(g_heldTerminal.out,
                    std::string_view(g_heldTerminal.enter, g_heldTerminal.enterLength));
    g_heldTerminal.entered = 1;
    g_heldTerminal.active = 1;
    Handle(SIGTSTP, OnStop, SA_RESTART);
    OnResize(0);  // the screen may hold anything now: paint it whole
  }
  errno = saved;
}

termios RawMode(termios t) {
  t.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL |
                                      IXON | IXOFF);
  t.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  t.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
  t.c_cflag |= CS8;
  t.c_cc[VMIN] = 1;
  t.c_cc[VTIME] = 0;
  return t;
}

// What gives the terminal back, up to the normal screen; then the normal screen itself.
std::string ResetBytes(const TermCaps& caps) {
  std::string out;
  if (caps.cursorShape) out += caps.resetShape;
  out += "\x1b[0m";
  if (caps.cursorVisibility) out += "\x1b[?25h";
  return out;
}

}  // namespace

void RestoreTerminalNow() {
  // Whoever begins the restore finishes it: a fatal signal that came meanwhile (to the
  // program's own restore, or to a handler restoring after another signal) would find the
  // terminal taken care of and end the process half way. It waits until the modes are back.
  const posix::AllSignalsHeld held;
  if (g_heldTerminal.active) {
    g_heldTerminal.active = 0;
    // The normal screen is asked back only from the alternate one: leaving a screen never
    // entered would move the cursor to wherever the terminal last saved it.
    posix::WriteAll(g_heldTerminal.out,
                    std::string_view(g_heldTerminal.bytes, g_heldTerminal.entered
                                                               ? g_heldTerminal.length
                                                               : g_heldTerminal.resetLength));
    g_heldTerminal.entered = 0;
    tcsetattr(g_heldTerminal.fd, TCSADRAIN, &g_heldTerminal.saved);
  }
}

Tty::Tty(int in, int out, const TermCaps& caps) : in_(in), out_(out) {
  if (g_heldTerminal.active) throw std::logic_error("the terminal is already in use");
  termios saved{};
  if (tcgetattr(in, &saved) != 0)
    throw std::system_error(errno, std::generic_category(), "tcgetattr");
  if (g_heldTerminal.wake[0] < 0 && pipe2(g_heldTerminal.wake, O_CLOEXEC | O_NONBLOCK) != 0)
    throw std::system_error(errno, std::generic_category(), "pipe");
  const std::string reset = ResetBytes(caps);
  // The modes switched with the alternate screen: entered after it, left before it.
  const std::string enter = caps.enterAlternate + caps.keypadOn + caps.cursorContrastOn;
  const std::string restore = reset + caps.cursorContrastOff + caps.keypadOff + caps.leaveAlternate;
  g_heldTerminal.length = std::min(restore.size(), sizeof g_heldTerminal.bytes);
  g_heldTerminal.resetLength = std::min(reset.size(), g_heldTerminal.length);
  std::memcpy(g_heldTerminal.bytes, restore.data(), g_heldTerminal.length);
  g_heldTerminal.enterLength = std::min(enter.size(), sizeof g_heldTerminal.enter);
  std::memcpy(g_heldTerminal.enter, enter.data(), g_heldTerminal.enterLength);
  g_heldTerminal.fd = in;
  g_heldTerminal.out = out;
  g_heldTerminal.saved = saved;
  g_heldTerminal.raw = RawMode(saved);
  // After whatever the program asked to be done first on a fatal signal (removing its partial
  // files), the terminal is given back.
  AddFatalSignalAction(RestoreTerminalNow);
  Handle(SIGWINCH, OnResize, SA_RESTART, &beforeResize_);
  Handle(SIGTSTP, OnStop, SA_RESTART, &beforeStop_);
  g_heldTerminal.entered = 0;
  g_heldTerminal.active = 1;
  if (tcsetattr(in, TCSAFLUSH, &g_heldTerminal.raw) != 0) {
    int e = errno;
    g_heldTerminal.active = 0;
    Restore();
    throw std::system_error(e, std::generic_category(), "tcsetattr");
  }
}

Tty::~Tty() {
  Restore();
}

void Tty::Restore() {
  RestoreTerminalNow();
  RemoveFatalSignalAction(RestoreTerminalNow);
  sigaction(SIGWINCH, &beforeResize_, nullptr);
  sigaction(SIGTSTP, &beforeStop_, nullptr);
}

void Tty::Write(std::string_view bytes) {
  // The alternate screen is entered with the first frame, in the same write: the terminal
  // shows the whole first screen at once.
  std::string first;
  if (!g_heldTerminal.entered) {
    first.assign(g_heldTerminal.enter, g_heldTerminal.enterLength);
    first += bytes;
    bytes = first;
    g_heldTerminal.entered = 1;
  }
  if (const int error = posix::WriteAll(out_, bytes))
    throw TerminalGone(std::string("cannot write to the terminal: ") + std::strerror(error));
}

Tty::Size Tty::WindowSize() const {
  winsize ws{};
  if (ioctl(out_, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0) return {25, 80};
  return {ws.ws_row, ws.ws_col};
}

int Tty::resizeFd() const {
  return g_heldTerminal.wake[0];
}

void Tty::TakeResize() {
  char buf[64];
  while (read(g_heldTerminal.wake[0], buf, sizeof buf) > 0) {
  }
}

}  // namespace tova
