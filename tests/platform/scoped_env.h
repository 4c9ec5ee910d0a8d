#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tova::test {

// Sets or removes environment variables for the life of the object, then puts back what was
// there. Programs a test starts inherit the changed environment.
class ScopedEnv {
 public:
  ScopedEnv() = default;
  ~ScopedEnv();
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

  void Set(const std::string& name, const std::string& value);
  void Unset(const std::string& name);

 private:
  void Remember(const std::string& name);
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace tova::test
