#include "platform/caps_for_term.h"

#include <fcntl.h>
#include <unistd.h>

#include "platform/scoped_env.h"

namespace tova::test {

TermCaps CapsForTerm(const std::string& term) {
  ScopedEnv env;
  env.Set("TERM", term);
  env.Unset("TMUX");  // the entry alone, not the quirks of a terminal the tests run in
  env.Unset("STY");
  const int fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  TermCaps caps = QueryTermCaps(fd);
  ::close(fd);
  return caps;
}

}  // namespace tova::test
