#pragma once

#include <string>
#include <utility>
#include <vector>

#include "settings/settings.h"
#include "settings/settings_file.h"

namespace tova::test {

// The bytes of a settings file of the defaults with some slots changed.
inline std::string FileWith(const std::vector<std::pair<int, std::string>>& changes) {
  Settings s;
  LoadDefaults(s);
  for (const auto& [slot, value] : changes) s[slot] = value;
  return SettingsFileBytes(s);
}

}  // namespace tova::test
