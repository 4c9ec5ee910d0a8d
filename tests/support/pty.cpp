/*
 * Opens a pseudo-terminal pair and lets a test act as the terminal: bytes typed go in at the
 * master, and what the program writes to the slave is read back there. The constructor has to
 * grant and unlock the slave before opening it. HangUp marks the master as -1 so that the
 * destructor does not close it a second time.
 */
#include "support/pty.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>

namespace tova::test {

Pty::Pty() {
  master = posix_openpt(O_RDWR | O_NOCTTY);
  EXPECT_GE(master, 0);
  grantpt(master);
  unlockpt(master);
  slave = open(ptsname(master), O_RDWR | O_NOCTTY);
  EXPECT_GE(slave, 0);
  Resize(25, 80);
}

Pty::~Pty() {
  if (master >= 0) close(master);
  close(slave);
}

void Pty::Type(std::string_view bytes) {
  ASSERT_EQ(write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

std::string Pty::Received() {
  std::string out;
  char buf[4096];
  pollfd p{master, POLLIN, 0};
  // Output counts as finished after 50 ms of silence, so a longer pause in the program's writing
  // ends the text early.
  while (poll(&p, 1, 50) > 0 && (p.revents & POLLIN)) {
    ssize_t n = read(master, buf, sizeof buf);
    if (n <= 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  return out;
}

void Pty::Resize(int rows, int cols) {
  winsize ws{};
  ws.ws_row = static_cast<unsigned short>(rows);
  ws.ws_col = static_cast<unsigned short>(cols);
  ioctl(master, TIOCSWINSZ, &ws);
}

void Pty::HangUp() {
  close(master);
  master = -1;
}

TermCaps PtyCaps() {
  TermCaps caps;
  caps.cursorShape = true;
  caps.resetShape = "\x1b[0 q";
  caps.enterAlternate = "\x1b[?1049h";
  caps.leaveAlternate = "\x1b[?1049l";
  return caps;
}

}  // namespace tova::test
