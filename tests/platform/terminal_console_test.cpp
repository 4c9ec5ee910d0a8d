#include "platform/terminal_console.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <thread>

#include "platform/mouse_mode.h"
#include "platform/terminal_sound.h"
#include "screen/input.h"
#include "screen/keys.h"
#include "support/pty.h"
#include "support/wait.h"

namespace tova {
namespace {

using test::Pty;
using test::PtyCaps;

TEST(TerminalConsole, RawModeAlternateScreenAndEverythingGivenBack) {
  Pty pty;
  termios before{};
  tcgetattr(pty.slave, &before);
  {
    Tty tty(pty.slave, pty.slave, PtyCaps());
    termios raw{};
    tcgetattr(pty.slave, &raw);
    EXPECT_EQ(raw.c_lflag & (ICANON | ECHO | ISIG | IEXTEN), 0u);
    EXPECT_EQ(raw.c_iflag & (IXON | ICRNL), 0u);
    EXPECT_EQ(pty.Received(), "");  // the alternate screen comes with the first frame
    tty.Write("frame");
    EXPECT_EQ(pty.Received(), "\x1b[?1049hframe");
  }
  termios after{};
  tcgetattr(pty.slave, &after);
  EXPECT_EQ(after.c_lflag, before.c_lflag);
  EXPECT_EQ(after.c_iflag, before.c_iflag);
  EXPECT_EQ(after.c_oflag, before.c_oflag);
  EXPECT_EQ(pty.Received(), "\x1b[0 q\x1b[0m\x1b[?25h\x1b[?1049l");
}

TEST(TerminalConsole, TheTerminalIsGivenBackThroughTheOutputEvenWhenInputIsReadOnly) {
  Pty pty;
  const int input = open(ptsname(pty.master), O_RDONLY | O_NOCTTY);  // as with `< /dev/tty`
  ASSERT_GE(input, 0);
  {
    Tty tty(input, pty.slave, PtyCaps());
    tty.Write("frame");
    EXPECT_EQ(pty.Received(), "\x1b[?1049hframe");
  }
  EXPECT_EQ(pty.Received(), "\x1b[0 q\x1b[0m\x1b[?25h\x1b[?1049l");
  close(input);
}

TEST(TerminalConsole, PresentsFramesAndDecodesWhatIsTyped) {
  Pty pty;
  Tty tty(pty.slave, pty.slave, PtyCaps());
  pty.Received();
  TerminalConsole terminal(tty, PtyCaps());
  Screen screen;
  screen.at(1, 1) = {'A', 0x1F};
  terminal.Present(screen);
  EXPECT_EQ(pty.Received(),
            "\x1b[?1049h" + RenderFrame(TerminalState{}, screen, 25, 80, PtyCaps()).bytes);
  terminal.Present(screen);
  EXPECT_EQ(pty.Received(), "");

  pty.Type("\x1b[1;5Dq\xc3\xa9");
  EXPECT_EQ(terminal.Read(), ExtendedKey(scan::kCtrlLeft));
  EXPECT_EQ(terminal.Read(), "q");
  EXPECT_EQ(terminal.Read(), "\x82");
  pty.Type("\x1b");  // a lone Esc comes out once the delay has passed, without more input
  EXPECT_EQ(terminal.Read(), kKeyEsc);
  pty.Type("\x03\x1a");  // Ctrl-C and Ctrl-Z are keys, not signals
  EXPECT_EQ(terminal.Read(), "\x03");
  EXPECT_EQ(terminal.Read(), "\x1a");
}

// The output is a socket that keeps each write apart, so that the writes can be counted.
TEST(TerminalConsole, TheFirstFrameAndTheStartUpSequencesAreOneWrite) {
  Pty pty;
  int sock[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, sock), 0);
  auto nextWrite = [&] {
    char buf[16384];
    pollfd p{sock[1], POLLIN, 0};
    if (poll(&p, 1, 0) <= 0) return std::string("(none)");
    ssize_t n = recv(sock[1], buf, sizeof buf, 0);
    return std::string(buf, static_cast<size_t>(std::max<ssize_t>(n, 0)));
  };
  {
    Tty tty(pty.slave, sock[0], PtyCaps());
    TerminalConsole terminal(tty, PtyCaps());
    Screen screen;
    screen.at(1, 1) = {'A', 0x1F};
    terminal.Present(screen);
    EXPECT_EQ(nextWrite(),
              "\x1b[?1049h" + RenderFrame(TerminalState{}, screen, 25, 80, PtyCaps()).bytes);
    EXPECT_EQ(nextWrite(), "(none)");
  }
  EXPECT_EQ(nextWrite(), "\x1b[0 q\x1b[0m\x1b[?25h\x1b[?1049l");
  {
    Tty unused(pty.slave, sock[0], PtyCaps());  // gone before any frame: no screen to leave
  }
  EXPECT_EQ(nextWrite(), "\x1b[0 q\x1b[0m\x1b[?25h");
  close(sock[0]);
  close(sock[1]);
}

// Keys waiting in the terminal, and half a sequence the decoder holds, are dropped; a key
// typed afterwards is the next one read.
TEST(TerminalConsole, DiscardPendingDropsWhatWasTypedBefore) {
  Pty pty;
  Tty tty(pty.slave, pty.slave, PtyCaps());
  TerminalConsole terminal(tty, PtyCaps());
  pty.Type("a\x1b[");
  EXPECT_EQ(terminal.Read(), "a");
  pty.Type("yy");
  pollfd typed{pty.slave, POLLIN, 0};
  ASSERT_EQ(poll(&typed, 1, 5000), 1) << "the keys reached the program's side";
  terminal.DiscardPending();
  pty.Type("nq");  // the q ends the wait should the n be taken for the end of that sequence
  EXPECT_EQ(terminal.Read(), "n");
}

TEST(TerminalConsole, MouseReportingIsSwitchedWithTheAlternateScreen) {
  Pty pty;
  TermCaps caps = PtyCaps();
  SwitchMouseWithAlternateScreen(caps);
  {
    Tty tty(pty.slave, pty.slave, caps);
    tty.Write("frame");
    EXPECT_EQ(pty.Received(), "\x1b[?1049h\x1b[?1000h\x1b[?1006hframe");
  }
  EXPECT_EQ(pty.Received(), "\x1b[0 q\x1b[0m\x1b[?25h\x1b[?1006l\x1b[?1000l\x1b[?1049l");
}

// Keypad-transmit mode and the cursor's contrast go on after the alternate screen and off
// before it, as mouse reporting does (and so on every way in and out that switches the screen).
TEST(TerminalConsole, KeypadModeAndCursorContrastAreSwitchedWithTheAlternateScreen) {
  Pty pty;
  TermCaps caps = PtyCaps();
  caps.keypadOn = "\x1b[?1h\x1b=";
  caps.keypadOff = "\x1b[?1l\x1b>";
  caps.cursorContrastOn = "\x1b[?5h";
  caps.cursorContrastOff = "\x1b[?5l";
  {
    Tty tty(pty.slave, pty.slave, caps);
    tty.Write("frame");
    EXPECT_EQ(pty.Received(), "\x1b[?1049h\x1b[?1h\x1b=\x1b[?5hframe");
  }
  EXPECT_EQ(pty.Received(), "\x1b[0 q\x1b[0m\x1b[?25h\x1b[?5l\x1b[?1l\x1b>\x1b[?1049l");
  {
    Tty unused(pty.slave, pty.slave, caps);  // no frame: no mode was set, none is left
  }
  EXPECT_EQ(pty.Received(), "\x1b[0 q\x1b[0m\x1b[?25h");
}

TEST(TerminalConsole, MouseReportingOnlyWhereTheTerminalHasAMouseAndTheUserWantsIt) {
  EXPECT_TRUE(WantMouseReporting(true, nullptr));
  EXPECT_TRUE(WantMouseReporting(true, "1"));
  EXPECT_TRUE(WantMouseReporting(true, ""));
  EXPECT_FALSE(WantMouseReporting(true, "0"));
  EXPECT_FALSE(WantMouseReporting(false, nullptr));
}

// A click's cell on a terminal of 30 x 100, where the screen stands 2 rows down, 10 columns in.
TEST(TerminalConsole, ClicksAreMappedThroughTheCentringAndBesideTheScreenDropped) {
  Pty pty;
  pty.Resize(30, 100);
  Tty tty(pty.slave, pty.slave, PtyCaps());
  TerminalConsole terminal(tty, PtyCaps());
  terminal.Present(Screen{});
  pty.Type("\x1b[<0;11;3M");
  EXPECT_EQ(terminal.Read(), Input::Click(1, 1));
  pty.Type("\x1b[<0;90;27M");
  EXPECT_EQ(terminal.Read(), Input::Click(25, 80));
  // Beside the screen on every side, then a key that shows nothing was taken for a key.
  pty.Type("\x1b[<0;10;3M\x1b[<0;91;3M\x1b[<0;11;2M\x1b[<0;11;28Mq");
  EXPECT_EQ(terminal.Read(), "q");
}

// Plays the user on another thread while ReadKey waits; should the wait not end, it hangs the
// terminal up, so that the test fails instead of waiting for ever.
class LaterUser {
 public:
  LaterUser(Pty& pty, std::function<void()> act)
      : thread_([this, &pty, act = std::move(act)] {
          act();
          if (!test::WaitUntil([this] { return done_.load(); })) pty.HangUp();
        }) {}
  ~LaterUser() {
    done_ = true;
    thread_.join();
  }

 private:
  std::atomic<bool> done_{false};
  std::thread thread_;
};

// What the program's side of the terminal holds that it has not read yet.
int Unread(const Pty& pty) {
  int n = 0;
  ioctl(pty.slave, FIONREAD, &n);
  return n;
}

// The user makes room; a key typed before the screen is back in view would still be dropped.
void EnlargeAndWaitForTheScreen(Pty& pty) {
  pty.Resize(25, 80);
  raise(SIGWINCH);
  EXPECT_TRUE(test::WaitUntil([&pty] { return !pty.Received().empty(); }));
}

// While the notice shows, the screen is not in view: keys and clicks act on nothing. The key
// typed once there is room again is the first one read.
TEST(TerminalConsole, KeysAndClicksWhileTheNoticeShowsAreDropped) {
  Pty pty;
  pty.Resize(20, 100);
  Tty tty(pty.slave, pty.slave, PtyCaps());
  TerminalConsole terminal(tty, PtyCaps());
  terminal.Present(Screen{});
  pty.Received();
  const std::string typed = "r\x1b[<0;11;3M\x1b[A\xc3\xa9\x1b";
  pty.Type(typed);
  ASSERT_TRUE(test::WaitUntil([&] { return Unread(pty) == static_cast<int>(typed.size()); }));
  LaterUser user(pty, [&pty] {
    ASSERT_TRUE(test::WaitUntil([&pty] { return Unread(pty) == 0; }));
    EnlargeAndWaitForTheScreen(pty);
    pty.Type("q");
  });
  EXPECT_EQ(terminal.Read(), "q");
}

// After a stop the shell has had the terminal, and entering the alternate screen again clears
// it: the wake that follows repaints whatever was shown, the notice of a terminal too small too.
TEST(TerminalConsole, TheWakeAfterAStopRepaintsTheNoticeAtTheSameSize) {
  Pty pty;
  pty.Resize(20, 80);
  Tty tty(pty.slave, pty.slave, PtyCaps());
  TerminalConsole terminal(tty, PtyCaps());
  terminal.Present(Screen{});
  ASSERT_NE(pty.Received().find(TooSmallNotice(20, 80)), std::string::npos);
  raise(SIGWINCH);  // what the stop handler does once the program is continued
  std::string repainted;
  LaterUser user(pty, [&] {
    EXPECT_TRUE(test::WaitUntil([&] {
      repainted += pty.Received();
      return repainted.find(TooSmallNotice(20, 80)) != std::string::npos;
    }));
    EnlargeAndWaitForTheScreen(pty);  // then room is made, so that a key can end the wait
    pty.Type("q");
  });
  EXPECT_EQ(terminal.Read(), "q");
}

TEST(TerminalConsole, AHungUpTerminalEndsTheWaitForAKey) {
  Pty pty;
  Tty tty(pty.slave, pty.slave, PtyCaps());
  TerminalConsole terminal(tty, PtyCaps());
  pty.HangUp();
  EXPECT_THROW(terminal.Read(), TerminalGone);
}

TEST(TerminalSound, EveryToneRingsTheBellAndSilenceDoesNot) {
  Pty pty;
  Tty tty(pty.slave, pty.slave, PtyCaps());
  tty.Write("frame");
  pty.Received();
  TerminalSound sound(tty);
  sound.Tone(100, 1);
  sound.Tone(0, 1);
  sound.Tone(440, 0);
  sound.Bell();
  sound.SystemBeep();
  EXPECT_EQ(pty.Received(), "\a\a\a\a");
}

}  // namespace
}  // namespace tova
