#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "session/session.h"
#include "settings/settings_file.h"
#include "support/screen_matchers.h"
#include "support/test_session.h"

namespace tova::test {

// A session for driving a screen, or the main program into it, over a script of keys. The
// screen is kept as it stood at every key wait of the last Run, and at the waits ShotAt names.
class ScreenScript : public ::testing::Test, public TestSession {
 protected:
  ScreenScript() { Watch(); }
  explicit ScreenScript(void (*screenFunction)(Session&)) : screenFunction_(screenFunction) {
    Watch();
  }

  // Runs the fixture's screen over keys, from no shots kept and no sounds heard.
  void Run(std::initializer_list<std::string> keys) {
    Watch();
    shots.clear();
    tc.sound.events.clear();
    tc.Keys(keys);
    screenFunction_(session);
    EXPECT_EQ(tc.keyboard.Remaining(), 0u) << "the screen ended before its keys";
  }
  // The screen at the n-th key wait of the last Run, counted from 1.
  const Screen& shot(size_t n) const { return shots.at(n - 1); }

  // Keeps the screen as it stood at the given key wait (counted over the whole test).
  void ShotAt(int read, Screen& into) {
    Watch();
    shotsAt_.push_back({read, &into});
  }
  // Opens a screen, leaves it with F1 at once and gives back how it looked at that wait.
  Screen Opened(void (*screenFunction)(Session&)) {
    Screen opened;
    ShotAt(1, opened);
    tc.Keys({key::F1});
    screenFunction(session);
    return opened;
  }
  // Records the cursor row at every key wait: the row of the field being edited.
  void TrackRows() {
    Watch();
    trackRows_ = true;
  }
  // Line n of TOVA.CNF without its CR LF (line 1 is the version line, line k + 1 slot k).
  std::string CnfLine(int n) const {
    const std::string bytes = ReadFile(dir / kSettingsFileName);
    std::vector<std::string> lines;
    for (size_t at = 0, end; (end = bytes.find("\r\n", at)) != std::string::npos; at = end + 2)
      lines.push_back(bytes.substr(at, end - at));
    return lines.at(static_cast<size_t>(n - 1));
  }

  Settings& s = session.settings;
  std::vector<Screen> shots;
  std::vector<int> rows;

 private:
  struct Shot {
    int read;
    Screen* into;
  };
  // A test may put its own watcher on the keyboard; the fixture's helpers put theirs back.
  void Watch() {
    tc.keyboard.onRead = [this](int n) {
      shots.push_back(screen());
      for (const Shot& shot : shotsAt_)
        if (shot.read == n) *shot.into = screen();
      if (trackRows_) rows.push_back(screen().cursor.row);
    };
  }

  void (*screenFunction_)(Session&) = nullptr;
  std::vector<Shot> shotsAt_;
  bool trackRows_ = false;
};

}  // namespace tova::test
