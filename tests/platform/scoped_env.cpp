/*
 * Changes environment variables and undoes it on destruction: Set and Unset first record the old
 * value through Remember, and the destructor replays that list backwards.
 */
#include "platform/scoped_env.h"

#include <stdlib.h>

namespace tova::test {

void ScopedEnv::Remember(const std::string& name) {
  const char* old = ::getenv(name.c_str());
  // nullopt marks a variable that was not set, which the destructor removes; one set to an empty
  // string gets that back.
  saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
}

void ScopedEnv::Set(const std::string& name, const std::string& value) {
  Remember(name);
  ::setenv(name.c_str(), value.c_str(), 1);
}

void ScopedEnv::Unset(const std::string& name) {
  Remember(name);
  ::unsetenv(name.c_str());
}

ScopedEnv::~ScopedEnv() {
  // Latest first, so that a name changed twice ends as it began.
  for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
    if (it->second)
      ::setenv(it->first.c_str(), it->second->c_str(), 1);
    else
      ::unsetenv(it->first.c_str());
  }
}

}  // namespace tova::test
