/*
 * Feeds DriveMapFromEnvironment made-up variables through a lookup function, so the real
 * environment is neither read nor changed.
 */
#include "platform/drive_env.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace tova {
namespace {

TEST(DriveEnvironment, MapsEachLetterThatNamesADirectory) {
  const std::map<std::string, std::string> env = {
      {"TOVA_DRIVE_A", "/media/usb0"},   {"TOVA_DRIVE_B", ""},  // set but empty: no drive
      {"TOVA_DRIVE_Z", "/srv/backup"},   {"TOVA_DRIVE_a", "/lower/case"},  // not a drive variable
      {"TOVA_DRIVE_AB", "/two/letters"},
  };
  // Answers as getenv does, with null for a variable that is not set, which differs from B's empty
  // string.
  const DriveMap map = DriveMapFromEnvironment([&](const char* name) -> const char* {
    auto it = env.find(name);
    return it == env.end() ? nullptr : it->second.c_str();
  });
  // Of the five variables only A and Z remain: B is empty, and the other two names are not a
  // single capital letter.
  const std::map<char, std::filesystem::path> expected = {{'A', "/media/usb0"},
                                                          {'Z', "/srv/backup"}};
  EXPECT_EQ(map.directories, expected);
}

TEST(DriveEnvironment, RelativeDirectoryIsTakenFromTheStartingDirectory) {
  const DriveMap map = DriveMapFromEnvironment([](const char* name) -> const char* {
    return std::string(name) == "TOVA_DRIVE_B" ? "backup" : nullptr;
  });
  ASSERT_EQ(map.directories.count('B'), 1u);
  EXPECT_EQ(map.directories.at('B'), std::filesystem::current_path() / "backup");
}

}  // namespace
}  // namespace tova
