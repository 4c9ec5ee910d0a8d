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

namespace tova {
namespace {

// Everything a signal handler needs to give the terminal back. Process-wide because a handler
// can reach nothing else; filled before the terminal is changed.
struct RestoreState {
  int fd = -1;   // the terminal's modes are set through the input;
  int out = -1;  // its escape sequences go to the output, as the input may be read-only
  termios saved{};
  char bytes[256] = {};
  size_t length = 0;
  size_t resetLength = 0;             // the bytes before the normal screen is asked back
  volatile sig_atomic_t entered = 0;  // the start-up sequences have gone out
  termios raw{};
  char enter[64] = {};  // what takes the terminal again after a stop
  size_t enterLength = 0;
  volatile sig_atomic_t active = 0;
  int wake[2] = {-1, -1};  // the resize signal's self-pipe
};
RestoreState g;

void OnResize(int) {
  int saved = errno;
  [[maybe_unused]] ssize_t n = write(g.wake[1], "w", 1);
  errno = saved;
}

void Handle(int sig, void (*handler)(int), int flags, struct sigaction* before = nullptr) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = flags;
  sigaction(sig, &sa, before);
}

void WriteAll(int fd, const char* bytes, size_t length) {
  for (size_t done = 0; done < length;) {
    ssize_t n = write(fd, bytes + done, length - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
}

// A stop from outside (kill -TSTP; Ctrl-Z itself is a key in raw mode): the shell gets its
// terminal back as it was, and on continuing the program takes it again and repaints.
void OnStop(int) {
  int saved = errno;
  if (g.active) {
    RestoreTerminalNow();
    Handle(SIGTSTP, SIG_DFL, 0);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &stop, nullptr);
    raise(SIGTSTP);  // the process stops here until it is continued
    tcsetattr(g.fd, TCSAFLUSH, &g.raw);
    WriteAll(g.out, g.enter, g.enterLength);
    g.entered = 1;
    g.active = 1;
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
  sigset_t all, saved;
  sigfillset(&all);
  const bool blocked = pthread_sigmask(SIG_BLOCK, &all, &saved) == 0;
  if (g.active) {
    g.active = 0;
    // The normal screen is asked back only from the alternate one: leaving a screen never
    // entered would move the cursor to wherever the terminal last saved it.
    WriteAll(g.out, g.bytes, g.entered ? g.length : g.resetLength);
    g.entered = 0;
    tcsetattr(g.fd, TCSADRAIN, &g.saved);
  }
  if (blocked) pthread_sigmask(SIG_SETMASK, &saved, nullptr);
}

Tty::Tty(int in, int out, const TermCaps& caps) : in_(in), out_(out) {
  if (g.active) throw std::logic_error("the terminal is already in use");
  termios saved{};
  if (tcgetattr(in, &saved) != 0)
    throw std::system_error(errno, std::generic_category(), "tcgetattr");
  if (g.wake[0] < 0 && pipe2(g.wake, O_CLOEXEC | O_NONBLOCK) != 0)
    throw std::system_error(errno, std::generic_category(), "pipe");
  const std::string reset = ResetBytes(caps);
  const std::string restore = reset + caps.leaveAlternate;
  g.length = std::min(restore.size(), sizeof g.bytes);
  g.resetLength = std::min(reset.size(), g.length);
  std::memcpy(g.bytes, restore.data(), g.length);
  g.enterLength = std::min(caps.enterAlternate.size(), sizeof g.enter);
  std::memcpy(g.enter, caps.enterAlternate.data(), g.enterLength);
  g.fd = in;
  g.out = out;
  g.saved = saved;
  g.raw = RawMode(saved);
  // After whatever the program asked to be done first on a fatal signal (removing its partial
  // files), the terminal is given back.
  AddFatalSignalAction(RestoreTerminalNow);
  Handle(SIGWINCH, OnResize, SA_RESTART, &beforeResize_);
  Handle(SIGTSTP, OnStop, SA_RESTART, &beforeStop_);
  g.entered = 0;
  g.active = 1;
  if (tcsetattr(in, TCSAFLUSH, &g.raw) != 0) {
    int e = errno;
    g.active = 0;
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
  if (!g.entered) {
    first.assign(g.enter, g.enterLength);
    first += bytes;
    bytes = first;
    g.entered = 1;
  }
  while (!bytes.empty()) {
    ssize_t n = write(out_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0)
      throw TerminalGone(std::string("cannot write to the terminal: ") + std::strerror(errno));
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

Tty::Size Tty::WindowSize() const {
  winsize ws{};
  if (ioctl(out_, TIOCGWINSZ, &ws) != 0 || ws.ws_row == 0 || ws.ws_col == 0) return {25, 80};
  return {ws.ws_row, ws.ws_col};
}

int Tty::resizeFd() const {
  return g.wake[0];
}

void Tty::TakeResize() {
  char buf[64];
  while (read(g.wake[0], buf, sizeof buf) > 0) {
  }
}

}  // namespace tova
