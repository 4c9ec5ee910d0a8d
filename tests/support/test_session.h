#pragma once

#include "session/session.h"
#include "support/moments.h"
#include "testkit/temp_dir.h"
#include "testkit/test_console.h"

namespace tova::test {

// A session over a scripted console, working in a fresh temporary directory, with the
// settings table holding the defaults; its moments are chosen by what the screen shows.
class TestSession {
 public:
  TestSession();

  TestConsole tc;
  TempDir dir;
  Session session;
  Moments moments{tc};

  Screen& screen() { return tc.screen(); }
};

}  // namespace tova::test
