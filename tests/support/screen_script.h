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

// A session for driving a screen, or the main program into it, over a script of keys. Its
// moments (moments.Shot, moments.Do) are chosen by what the screen shows.
class ScreenScript : public ::testing::Test, public TestSession {
 protected:
  ScreenScript() { Watch(); }
  explicit ScreenScript(void (*screenFunction)(Session&)) : screenFunction_(screenFunction) {
    Watch();
  }

  // Runs the fixture's screen over keys, from no waits counted and no sounds heard.
  void Run(std::initializer_list<Input> keys) {
    waits = 0;
    tc.sound.events.clear();
    tc.Keys(keys);
    screenFunction_(session);
    EXPECT_EQ(tc.keyboard.Remaining(), 0u) << "the screen ended before its keys";
  }
  // Opens a screen, leaves it with F1 at once and gives back how it looked at that wait.
  Screen Opened(void (*screenFunction)(Session&)) {
    const Screen& opened =
        moments.Shot({"the screen as opened", [](const Screen&) { return true; }});
    tc.Keys({key::F1});
    screenFunction(session);
    return opened;
  }
  // Records the cursor row at every key wait: the row of the field being edited.
  void TrackRows() { trackRows_ = true; }
  // Line n of TOVA.CNF without its CR LF (line 1 is the version line, line k + 1 slot k).
  std::string CnfLine(int n) const {
    const std::string bytes = ReadFile(dir / kSettingsFileName);
    std::vector<std::string> lines;
    for (size_t at = 0, end; (end = bytes.find("\r\n", at)) != std::string::npos; at = end + 2)
      lines.push_back(bytes.substr(at, end - at));
    return lines.at(static_cast<size_t>(n - 1));
  }

  Settings& s = session.settings;
  int waits = 0;  // the key waits of the last Run
  std::vector<int> rows;

 private:
  void Watch() {
    tc.keyboard.OnRead([this] {
      ++waits;
      if (trackRows_) rows.push_back(screen().cursor.row);
    });
  }

  void (*screenFunction_)(Session&) = nullptr;
  bool trackRows_ = false;
};

}  // namespace tova::test
