// The source package's files against what they must agree with: its Build-Depends against the
// one list of packages in scripts/deps, its copyright against LICENSE and --version.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "platform/child_process.h"
#include "testkit/temp_dir.h"

namespace tova {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;

const fs::path kSource = TOVA_SOURCE_DIR;

std::set<std::string> Words(const std::string& text) {
  std::istringstream words(text);
  std::set<std::string> set;
  for (std::string word; words >> word;) set.insert(word);
  return set;
}

std::set<std::string> DepsList(const std::string& group) {
  ChildResult list =
      RunChild({"/bin/bash", kSource / "scripts/deps", "list", group}, "", ChildOutput::kBoth);
  EXPECT_TRUE(list.ok()) << list.output;
  return Words(list.output);
}

// The build group unconditionally, the test group for the tests only (<!nocheck>), less what
// build-essential brings anyway, which Debian's rules leave out, and debhelper, which the
// source package names by its compatibility level.
TEST(DebianControl, BuildDependsAreTheBuildAndTestGroups) {
  const std::string control = ReadFile(kSource / "debian/control");
  std::smatch field;
  ASSERT_TRUE(std::regex_search(control, field, std::regex(R"(\nBuild-Depends:((\n [^\n]*)*))")));
  std::set<std::string> always, tests;
  std::istringstream entries(field[1].str());
  for (std::string entry; std::getline(entries, entry, ',');) {
    std::smatch parts;
    if (!std::regex_search(entry, parts, std::regex(R"(^\s*([a-z0-9+.-]+)\s*(.*?)\s*$)"))) continue;
    if (parts[1] == "debhelper-compat") {
      EXPECT_EQ(parts[2], "(= 13)");
      continue;
    }
    (parts[2] == "<!nocheck>" ? tests : always).insert(parts[1]);
  }
  const std::set<std::string> essential = {"g++", "make", "dpkg-dev", "debhelper"};
  std::set<std::string> build = DepsList("build"), test = DepsList("test");
  for (const std::string& name : essential) {
    build.erase(name);
    test.erase(name);
  }
  EXPECT_EQ(always, build);
  EXPECT_EQ(tests, test);
}

// The package's copyright file and --version name LICENSE's years and holder, and the
// copyright file's licence paragraph is LICENSE's text in that file's own format (each line led
// by a blank, " ." for an empty one).
TEST(DebianCopyright, HoldsTheLicenceOfLicense) {
  const std::string licence = ReadFile(kSource / "LICENSE");
  const std::string copyright = ReadFile(kSource / "debian/copyright");
  std::smatch holder;
  ASSERT_TRUE(
      std::regex_search(licence, holder, std::regex(R"(\nCopyright \(c\) (\S+) ([^\n]+))")));
  EXPECT_NE(copyright.find("\nCopyright: " + holder[1].str() + " " + holder[2].str() + "\n"),
            std::string::npos)
      << copyright;

  ChildResult version = RunChild({TOVA_BINARY_DIR "/tovacfg", "--version"}, "", ChildOutput::kBoth);
  EXPECT_NE(
      version.output.find("\nCopyright (C) " + holder[1].str() + " " + holder[2].str() + "\n"),
      std::string::npos)
      << version.output;

  std::string expected;
  std::istringstream lines(licence.substr(licence.find("Permission")));
  for (std::string line; std::getline(lines, line);)
    expected += line.empty() ? " .\n" : " " + line + "\n";
  const size_t at = copyright.find("\nLicense: Expat\n Permission");
  ASSERT_NE(at, std::string::npos) << copyright;
  EXPECT_EQ(copyright.substr(at + 16), expected);
}

}  // namespace
}  // namespace tova
