/*
 * Attaches a real tmux client to the session on a pseudo-terminal and plays the user's mouse by
 * writing xterm reports to the master side. The constructor forks the client, starts a thread that
 * keeps reading the master, and then polls tmux for the client, so that a click has somewhere to
 * go.
 */
#include "e2e/tmux_mouse.h"

#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

#include "support/wait.h"

namespace tova::test {

TmuxMouse::TmuxMouse(TmuxSession& session, int rows, int cols) : session_(session) {
  session.Tmux({"set", "-g", "status", "off", ";", "set", "-g", "mouse", "on"});
  winsize ws{};
  ws.ws_row = static_cast<unsigned short>(rows);
  ws.ws_col = static_cast<unsigned short>(cols);
  client_ = forkpty(&master_, nullptr, nullptr, &ws);
  if (client_ < 0) throw std::runtime_error("forkpty");
  if (client_ == 0) {
    setenv("TERM", "xterm-256color", 1);
    const std::string& socket = session.socket();
    execlp("tmux", "tmux", "-L", socket.c_str(), "attach", "-t", "t", static_cast<char*>(nullptr));
    // Reached only when tmux cannot be executed; the forked child must end here and not run on
    // into the test.
    _exit(127);
  }
  drain_ = std::thread([fd = master_] {
    char buf[4096];
    while (read(fd, buf, sizeof buf) > 0) {
    }
  });
  // Until the client is attached, what the terminal sends goes nowhere.
  WaitUntil([&] { return !session.Tmux({"list-clients"}).empty(); });
}

TmuxMouse::~TmuxMouse() {
  kill(client_, SIGTERM);
  waitpid(client_, nullptr, 0);
  drain_.join();  // with the client gone, reading its terminal ends
  close(master_);
}

void TmuxMouse::Click(int row, int col) {
  // The report puts the column first: Click(3, 10) sends 0;10;3 ending in M for the press, then
  // the same ending in m for the release.
  const std::string at = std::to_string(col) + ";" + std::to_string(row);
  const std::string report = "\x1b[<0;" + at + "M\x1b[<0;" + at + "m";
  if (write(master_, report.data(), report.size()) != static_cast<ssize_t>(report.size()))
    throw std::runtime_error("cannot write to the tmux client");
}

bool MouseReportingOn(TmuxSession& session) {
  return session.Tmux({"display", "-p", "-t", "t", "#{mouse_standard_flag}"}) == "1\n";
}

}  // namespace tova::test
