#include "platform/directory_lister.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/scoped_env.h"
#include "testkit/temp_dir.h"

namespace tova {
namespace {

using test::TempDir;
using test::WriteFile;

std::string ListingOf(const std::filesystem::path& dir, std::optional<std::string>& reason) {
  SystemDirectoryLister lister;
  std::string text;
  reason = lister.List(dir, [&](std::string_view chunk) { text.append(chunk); });
  return text;
}

// The directory's name would run a second command if a shell ever saw it.
TEST(DirectoryLister, ListsTheDirectoryGivenAsOneArgument) {
  TempDir dir;
  const auto odd = dir / "-a; touch pwned $(touch pwned2)";
  std::filesystem::create_directory(odd);
  WriteFile(odd / "CUSTOMER.RAN", "12345");
  std::optional<std::string> reason;
  const std::string text = ListingOf(odd, reason);
  EXPECT_FALSE(reason) << *reason;
  EXPECT_NE(text.find("CUSTOMER.RAN"), std::string::npos) << text;
  EXPECT_NE(text.find(" 5 "), std::string::npos) << "a long listing shows the size: " << text;
  EXPECT_EQ(text.find(".."), std::string::npos) << "-a was not taken as an option";
  EXPECT_FALSE(std::filesystem::exists("pwned"));
  EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
  EXPECT_FALSE(std::filesystem::exists("pwned2"));
}

TEST(DirectoryLister, ErrorOutputComesBackToo) {
  TempDir dir;
  std::optional<std::string> reason;
  const std::string text = ListingOf(dir / "missing", reason);
  EXPECT_FALSE(reason) << "ls ran; it says itself what went wrong";
  EXPECT_NE(text.find("missing"), std::string::npos) << text;
}

TEST(DirectoryLister, ListingThatCannotBeRunGivesAReason) {
  TempDir empty;
  std::optional<std::string> reason;
  std::string text;
  {
    test::ScopedEnv env;
    env.Set("PATH", empty.path().string());
    text = ListingOf(empty.path(), reason);
  }
  ASSERT_TRUE(reason);
  EXPECT_NE(reason->find("ls"), std::string::npos) << *reason;
  EXPECT_EQ(text, "");
}

}  // namespace
}  // namespace tova
