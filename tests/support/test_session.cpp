/*
 * Builds the session on tc and dir, which are declared before it and so already exist, then loads
 * the defaults.
 */
#include "support/test_session.h"

namespace tova::test {

TestSession::TestSession() : session(tc.console, dir.path()) {
  LoadDefaults(session.settings);
}

}  // namespace tova::test
