/*
 * Queues conditions with actions and tries the front one at each key wait of the scripted
 * keyboard. Shot and Do only append to the queue; the hook set in the constructor runs AtWait,
 * which takes off at most one moment and runs its action. A queue that is not empty at destruction
 * becomes a test failure.
 */
#include "support/moments.h"

#include <gtest/gtest.h>

#include <utility>

namespace tova::test {

Showing ShowsText(int row, int col, std::string text, int attr) {
  std::string what = "'" + text + "' at " + std::to_string(row) + "," + std::to_string(col);
  if (attr >= 0) what += " in " + std::to_string(attr);
  return {std::move(what), [row, col, text = std::move(text), attr](const Screen& screen) {
            // The last column used is col + size - 1: five characters at column 76 end at 80 and
            // fit, at 77 they do not.
            if (col + static_cast<int>(text.size()) - 1 > Screen::kCols) return false;
            for (size_t i = 0; i < text.size(); ++i) {
              const Cell& cell = screen.at(row, col + static_cast<int>(i));
              if (cell.ch != static_cast<uint8_t>(text[i]) || (attr >= 0 && cell.attr != attr))
                return false;
            }
            return true;
          }};
}

Showing Without(Showing shown, Showing gone) {
  return {shown.what + " without " + gone.what,
          [shown = std::move(shown.holds), gone = std::move(gone.holds)](const Screen& screen) {
            return shown(screen) && !gone(screen);
          }};
}

Showing KeysLeft(const ScriptedKeyboard& keyboard, size_t left) {
  // The keyboard is captured by reference, so it must outlive the condition.
  return {"a wait with " + std::to_string(left) + " keys of the script left",
          [&keyboard, left](const Screen&) { return keyboard.Remaining() == left; }};
}

Moments::Moments(TestConsole& tc) : tc_(tc) {
  tc_.keyboard.OnRead([this] { AtWait(); });
}

Moments::~Moments() {
  if (pending_.empty()) return;
  ADD_FAILURE() << "no key wait showed " << pending_.front().when.what
                << (pending_.size() > 1 ? " (nor came the moments after it)" : "");
}

const Screen& Moments::Shot(Showing when) {
  Screen& shot = shots_.emplace_back();
  Do(std::move(when), [this, &shot] { shot = tc_.screen(); });
  return shot;
}

void Moments::Do(Showing when, std::function<void()> act) {
  pending_.push_back({std::move(when), std::move(act)});
}

// One moment a wait at most: the next one is looked for from the following wait on.
void Moments::AtWait() {
  if (pending_.empty() || !pending_.front().when.holds(tc_.screen())) return;
  // The moment is moved out and leaves the queue before its action runs, so the action may itself
  // queue further moments.
  const Moment moment = std::move(pending_.front());
  pending_.pop_front();
  moment.act();
}

}  // namespace tova::test
