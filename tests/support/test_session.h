#pragma once

#include "session/session.h"
#include "support/temp_dir.h"
#include "support/test_console.h"

namespace tova::test {

// A session over a scripted console, working in a fresh temporary directory, with the
// settings table holding the defaults.
class TestSession {
 public:
  TestSession();

  TestConsole tc;
  TempDir dir;
  Session session;

  Screen& screen() { return tc.screen(); }
};

}  // namespace tova::test
