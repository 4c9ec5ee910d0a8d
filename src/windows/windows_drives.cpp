/*
 * Gives A and B their own drive roots unless the environment has already mapped them.
 */
#include "windows/windows_drives.h"

namespace tova {

DriveMap WindowsDriveMap(const EnvironmentLookup& lookup) {
  DriveMap map = DriveMapFromEnvironment(lookup);
  for (char letter : {'A', 'B'})
    map.directories.try_emplace(letter, std::string(1, letter) + ":\\");
  return map;
}

}  // namespace tova
