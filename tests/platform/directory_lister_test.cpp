/*
 * Runs the real ls through SystemDirectoryLister on temporary directories. Status tells only
 * whether ls could be run; what ls itself complains about arrives as text like the rest of the
 * listing.
 */
#include "platform/directory_lister.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/scoped_env.h"
#include "testkit/temp_dir.h"

namespace tova {
namespace {

using test::TempDir;
using test::WriteFile;

// Joins the chunks handed to the callback, as a listing may come in several pieces, and leaves the
// outcome in listed.
std::string ListingOf(const std::filesystem::path& dir, Status& listed) {
  SystemDirectoryLister lister;
  std::string text;
  listed = lister.List(dir, [&](std::string_view chunk) { text.append(chunk); });
  return text;
}

// The directory's name would run a second command if a shell ever saw it.
TEST(DirectoryLister, ListsTheDirectoryGivenAsOneArgument) {
  TempDir dir;
  // The leading dash would also make it an option: ls -a would list the parent entry, which the
  // search for two dots below would find.
  const auto odd = dir / "-a; touch pwned $(touch pwned2)";
  std::filesystem::create_directory(odd);
  WriteFile(odd / "CUSTOMER.RAN", "12345");
  Status listed;
  const std::string text = ListingOf(odd, listed);
  EXPECT_TRUE(listed.ok()) << listed.reason;
  EXPECT_NE(text.find("CUSTOMER.RAN"), std::string::npos) << text;
  EXPECT_NE(text.find(" 5 "), std::string::npos) << "a long listing shows the size: " << text;
  EXPECT_EQ(text.find(".."), std::string::npos) << "-a was not taken as an option";
  EXPECT_FALSE(std::filesystem::exists("pwned"));
  EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
  EXPECT_FALSE(std::filesystem::exists("pwned2"));
}

TEST(DirectoryLister, ErrorOutputComesBackToo) {
  TempDir dir;
  Status listed;
  const std::string text = ListingOf(dir / "missing", listed);
  EXPECT_TRUE(listed.ok()) << "ls ran; it says itself what went wrong";
  EXPECT_NE(text.find("missing"), std::string::npos) << text;
}

TEST(DirectoryLister, ListingThatCannotBeRunGivesAReason) {
  TempDir empty;
  Status listed;
  std::string text;
  {
    // The block limits the changed PATH to the call. The directory it names is empty, so no ls can
    // be found.
    test::ScopedEnv env;
    env.Set("PATH", empty.path().string());
    text = ListingOf(empty.path(), listed);
  }
  ASSERT_FALSE(listed.ok());
  EXPECT_NE(listed.reason.find("ls"), std::string::npos) << listed.reason;
  EXPECT_EQ(text, "");
}

}  // namespace
}  // namespace tova
