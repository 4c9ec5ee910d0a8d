#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session/session.h"
#include "settings/settings_file.h"
#include "support/screen_matchers.h"
#include "support/test_session.h"

namespace tova::test {

// A session for driving one settings screen, or the main program into it.
class EditorScreen : public ::testing::Test, public TestSession {
 protected:
  // Keeps the screen as it stood at the given key wait; several shots may be asked for.
  void ShotAt(int read, Screen& into) {
    shots_.push_back({read, &into});
    tc.keyboard.onRead = [this](int n) {
      for (const Shot& shot : shots_)
        if (shot.read == n) *shot.into = screen();
    };
  }
  // Opens a screen, leaves it with F1 at once and gives back how it looked at that wait.
  Screen Opened(void (*screenFunction)(Session&)) {
    Screen shot;
    ShotAt(1, shot);
    tc.Keys({key::F1});
    screenFunction(session);
    return shot;
  }
  // Records the cursor row at every key wait: the row of the field being edited.
  void TrackRows() {
    tc.keyboard.onRead = [this](int) { rows.push_back(screen().cursor.row); };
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
  std::vector<int> rows;

 private:
  struct Shot {
    int read;
    Screen* into;
  };
  std::vector<Shot> shots_;
};

}  // namespace tova::test
