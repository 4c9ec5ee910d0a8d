/*
 * Plays a tone on the console speaker, or rings the bell where that fails, then sleeps for its
 * length, as the ioctl returns at once.
 */
#include "platform/terminal_sound.h"

#include <sys/ioctl.h>

#include <cerrno>
#include <ctime>

#if defined(__linux__)
#include <linux/kd.h>
#endif

namespace tova {
namespace {

constexpr int kTimerHz = 1193180;  // the PC's timer clock, which KDMKTONE counts in

void SleepMs(long ms) {
  timespec left{ms / 1000, (ms % 1000) * 1000000L};
  // An interrupted sleep goes on with only the time left.
  while (nanosleep(&left, &left) != 0 && errno == EINTR) {
  }
}

}  // namespace

TerminalSound::TerminalSound(Tty& tty) : tty_(tty) {
#if defined(__linux__)
  char type = 0;
  console_ = ioctl(tty.out(), KDGKBTYPE, &type) == 0;
#endif
}

bool TerminalSound::Speaker(int hz, int ms) {
#if defined(__linux__)
  if (!console_) return false;
  // The count must fit in 16 bits: 19 Hz gives 62798, but 18 Hz would give 66287, so 65535 is
  // used.
  int count = hz > kTimerHz / 65535 ? kTimerHz / hz : 65535;
  return ioctl(tty_.out(), KDMKTONE, ((ms & 0xffff) << 16) | count) == 0;
#else
  (void)hz;
  (void)ms;
  return false;
#endif
}

void TerminalSound::Tone(int hz, int ticks) {
  long ms = ToneMilliseconds(ticks);
  if (hz > 0 && !Speaker(hz, static_cast<int>(ms))) tty_.Write("\a");
  SleepMs(ms);
}

void TerminalSound::Bell() {
  tty_.Write("\a");
}

void TerminalSound::SystemBeep() {
  tty_.Write("\a");
}

}  // namespace tova
