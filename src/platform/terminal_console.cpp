#include "platform/terminal_console.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace tova {
namespace {

// poll()'s timeout for a deadline: rounded up, so that the wake comes at or after it.
int TimeoutMs(std::optional<KeyDecoder::Time> deadline) {
  if (!deadline) return -1;
  auto left = *deadline - KeyDecoder::Clock::now();
  if (left <= KeyDecoder::Clock::duration::zero()) return 0;
  return static_cast<int>(std::chrono::ceil<std::chrono::milliseconds>(left).count());
}

}  // namespace

void TerminalConsole::Present(const Screen& screen) {
  last_ = screen;
  Tty::Size size = tty_.WindowSize();
  Rendered r = RenderFrame(shown_, screen, size.rows, size.cols, caps_);
  tty_.Write(r.bytes);
  DropWhatWasTypedAtTheNotice();
  shown_ = std::move(r.state);
}

Input TerminalConsole::Read() {
  for (;;) {
    while (std::optional<Input> input = decoder_.Next(KeyDecoder::Clock::now()))
      if (std::optional<Input> seen = OnScreen(std::move(*input))) return std::move(*seen);
    pollfd fds[2] = {{tty_.in(), POLLIN, 0}, {tty_.resizeFd(), POLLIN, 0}};
    int n = poll(fds, 2, TimeoutMs(decoder_.Deadline()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw std::system_error(errno, std::generic_category(), "poll");
    // What was typed is judged by what the user saw when typing it, so it is read before a
    // resize is shown.
    if (fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)) {
      FeedWhatWasTyped();
      DropWhatWasTypedAtTheNotice();
    }
    if (fds[1].revents & POLLIN) {
      tty_.TakeResize();
      DropWhatWasTypedAtTheNotice();
      // A resize, or the stop handler after the shell had the terminal: nothing shown is
      // known any more, the notice of a terminal too small neither.
      shown_ = TerminalState{};
      Present(last_);
    }
  }
}

void TerminalConsole::DiscardPending() {
  decoder_.Clear();
  char buf[256];
  pollfd fd{tty_.in(), POLLIN, 0};
  // An end of input stays for the next Read to find.
  while (poll(&fd, 1, 0) > 0 && (fd.revents & POLLIN) && read(tty_.in(), buf, sizeof buf) > 0) {
  }
}

// While the notice of a terminal too small stands, the screen a key would act on is not in
// view: every key and click is dropped, so that nothing happens unseen (an R would reset every
// setting). Half a key held (a lone Esc within its delay) goes too.
void TerminalConsole::DropWhatWasTypedAtTheNotice() {
  if (shown_.notice) decoder_.Clear();
}

// The decoder reads a click at a cell of the terminal, which has the screen centred on it. A
// click beside the screen is no click at all.
std::optional<Input> TerminalConsole::OnScreen(Input input) const {
  if (shown_.notice) return std::nullopt;
  const ClickCell* click = input.click();
  if (!click) return input;
  if (!shown_.painted) return std::nullopt;
  const Margins m = CentredMargins(shown_.rows, shown_.cols);
  const int row = click->row - m.top, col = click->col - m.left;
  if (row < 1 || row > Screen::kRows || col < 1 || col > Screen::kCols) return std::nullopt;
  return Input::Click(row, col);
}

void TerminalConsole::FeedWhatWasTyped() {
  char buf[256];
  ssize_t n = read(tty_.in(), buf, sizeof buf);
  if (n > 0) {
    decoder_.Feed(std::string_view(buf, static_cast<size_t>(n)), KeyDecoder::Clock::now());
    return;
  }
  if (n < 0 && (errno == EINTR || errno == EAGAIN)) return;
  throw TerminalGone(n == 0 ? "end of input"
                            : std::string("cannot read the terminal: ") + std::strerror(errno));
}

}  // namespace tova
