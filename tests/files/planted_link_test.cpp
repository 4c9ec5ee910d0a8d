// A link that another user plants in a shared directory, where a save or a data-file copy is to
// write: it is refused in words, and nothing is made where it points.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/save_messages.h"
#include "datafiles/file_services.h"
#include "settings/settings_update.h"
#include "support/child_run.h"
#include "support/test_session.h"
#include "testkit/disk.h"

namespace tova {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using test::WriteFile;

class PlantedLink : public ::testing::Test, public test::TestSession {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "a link of another user needs root to make";
    fs::permissions(dir.path(), fs::perms::all | fs::perms::sticky_bit);
    session.drives.directories['A'] = driveA.path();
    WriteFile(driveA / "CUSTOMER.RAN", "data");
  }
  // A dangling link at name in the shared directory, to a name in elsewhere.
  void Plant(const std::string& name, bool byAnotherUser) {
    const fs::path link = dir / name, target = elsewhere / name;
    const std::string made = test::RunInChild(
        [&] {
          std::error_code ec;
          fs::create_symlink(target, link, ec);
          return ec.message();
        },
        byAnotherUser);
    ASSERT_EQ(made, std::error_code().message());
  }
  SetOutcome Set() {
    const SlotValue v{1, "Mine"};
    return SetSettings(test::Disk(), dir.path(), {&v, 1});
  }
  TempDir driveA, elsewhere;
};

TEST_F(PlantedLink, OfAnotherUserIsRefusedInWordsAndNothingIsMadeWhereItPoints) {
  Plant("TOVA.CNF", true);
  Plant("CUSTOMER.RAN", true);
  const SetOutcome set = Set();
  EXPECT_EQ(set.kind, SetOutcome::Kind::kFailed);
  EXPECT_EQ(SaveFailureMessage(set.failure), " SETTINGS NOT SAVED - UNTRUSTED LINK ");
  EXPECT_EQ(CopyFile(PlacesOf(session), "A:CUSTOMER.RAN", "CUSTOMER.RAN"), -1);
  EXPECT_FALSE(fs::exists(elsewhere / "TOVA.CNF"));
  EXPECT_FALSE(fs::exists(elsewhere / "CUSTOMER.RAN"));
  EXPECT_TRUE(fs::is_symlink(dir / "TOVA.CNF")) << "the link stays as it was";
}

// The directory's owner (and the user running) may point a name elsewhere: that link is followed.
TEST_F(PlantedLink, OfTheDirectorysOwnerIsFollowed) {
  Plant("TOVA.CNF", false);
  Plant("CUSTOMER.RAN", false);
  EXPECT_EQ(Set().kind, SetOutcome::Kind::kWritten);
  EXPECT_EQ(CopyFile(PlacesOf(session), "A:CUSTOMER.RAN", "CUSTOMER.RAN"), 0);
  EXPECT_TRUE(fs::exists(elsewhere / "TOVA.CNF"));
  EXPECT_EQ(test::ReadFile(elsewhere / "CUSTOMER.RAN"), "data");
}

}  // namespace
}  // namespace tova
