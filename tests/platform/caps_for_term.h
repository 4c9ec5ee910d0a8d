#pragma once

#include <string>

#include "platform/term_caps.h"

namespace tova::test {

// The capabilities QueryTermCaps finds for TERM=term in this test's locale, outside tmux and
// screen.
TermCaps CapsForTerm(const std::string& term);

}  // namespace tova::test
