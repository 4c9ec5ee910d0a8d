#pragma once

#include <deque>
#include <functional>
#include <string>
#include <utility>

#include "screen/screen.h"
#include "testkit/test_console.h"

namespace tova::test {

// A condition on the screen, with the words a failure names it by.
struct Showing {
  std::string what;
  std::function<bool(const Screen&)> holds;
};

// `text` stands at (row, col), in `attr` unless it is -1.
Showing ShowsText(int row, int col, std::string text, int attr = -1);
// `shown` holds and `gone` does not: a screen told from the one a box stood over.
Showing Without(Showing shown, Showing gone);
// The program has read all but the last `left` keys of the script: the wait after a key
// whose screen looks like the one before it.
Showing KeysLeft(const ScriptedKeyboard& keyboard, size_t left);

// Picks moments of a run by what the screen shows rather than by how many keys were read
// before them, so that a screen reading one more key moves no test's moment. Each moment is
// the first key wait after the moment asked for before it at which its condition holds. A
// moment that never comes fails the test when the Moments end.
class Moments {
 public:
  explicit Moments(TestConsole& tc);
  ~Moments();
  Moments(const Moments&) = delete;
  Moments& operator=(const Moments&) = delete;

  // The screen at that moment; blank until it comes.
  const Screen& Shot(Showing when);
  // Runs `act` at that moment, before the key is read.
  void Do(Showing when, std::function<void()> act);
  // Only orders the moments: the ones asked for after it come later.
  void After(Showing when) {
    Do(std::move(when), [] {});
  }

 private:
  struct Moment {
    Showing when;
    std::function<void()> act;
  };
  void AtWait();

  TestConsole& tc_;
  std::deque<Moment> pending_;
  std::deque<Screen> shots_;  // a deque: the references Shot handed out stay valid
};

}  // namespace tova::test
