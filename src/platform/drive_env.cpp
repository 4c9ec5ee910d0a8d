/*
 * Asks the caller's lookup for each of 26 names and collects the directories found in a map.
 */
#include "platform/drive_env.h"

#include <string>

namespace tova {

DriveMap DriveMapFromEnvironment(const EnvironmentLookup& lookup) {
  DriveMap map;
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const std::string name = std::string("TOVA_DRIVE_") + letter;
    const char* value = lookup(name.c_str());
    if (!value || !*value) continue;
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::absolute(value, ec);
    // If no absolute path can be made, the value is kept as given and the letter stays mapped.
    map.directories[letter] = ec ? std::filesystem::path(value) : dir;
  }
  return map;
}

}  // namespace tova
