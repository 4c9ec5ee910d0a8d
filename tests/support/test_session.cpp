/*
 * Builds the session on tc and dir, which are constructed first.
 */
#include "support/test_session.h"

#include "testkit/disk.h"

namespace tova::test {

TestSession::TestSession() : session(tc.console, dir.path(), Disk()) {
  LoadDefaults(session.settings);
}

}  // namespace tova::test
