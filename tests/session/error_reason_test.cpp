#include "session/error_reason.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "app/save_messages.h"
#include "settings/settings.h"
#include "settings/settings_file.h"
#include "testkit/temp_dir.h"

namespace tova {
namespace {

// Every error a save or a copy of a file can really meet reads in words that fit the box.
TEST(ErrorReason, TheErrorsOfASaveOrACopyReadInWordsThatFitTheBox) {
  const std::pair<int, std::string> cases[] = {
      {EACCES, "ACCESS DENIED"}, {EPERM, "ACCESS DENIED"},        {EROFS, "WRITE-PROTECTED"},
      {ENOSPC, "DISK FULL"},     {EDQUOT, "DISK FULL"},           {EFBIG, "FILE TOO LARGE"},
      {EIO, "DEVICE ERROR"},     {EISDIR, "NAME IS A DIRECTORY"}, {ENAMETOOLONG, "NAME TOO LONG"},
      {ELOOP, "TOO MANY LINKS"}, {EMLINK, "TOO MANY LINKS"},      {ETXTBSY, "FILE IS IN USE"},
      {EBUSY, "FILE IS IN USE"}, {EMFILE, "TOO MANY OPEN FILES"}, {ENFILE, "TOO MANY OPEN FILES"},
      {ENOMEM, "OUT OF MEMORY"}, {ENOLCK, "NO LOCKS AVAILABLE"},
  };
  for (const auto& [error, words] : cases) {
    SCOPED_TRACE(words);
    EXPECT_EQ(ShortErrorReason(error), words);
    const std::string message = SaveFailureMessage(Status{error});
    EXPECT_EQ(message, " SETTINGS NOT SAVED - " + words + " ");
    EXPECT_LE(message.size(), 42u);
  }
  constexpr ErrorReason kOwn[] = {{EBUSY, "PRINTER BUSY"}};
  EXPECT_EQ(ShortErrorReason(EBUSY, kOwn), "PRINTER BUSY") << "the caller's words come first";
  EXPECT_EQ(ShortErrorReason(EXDEV), "ERROR " + std::to_string(EXDEV));
}

// A TOVA.CNF that is a link to itself: the save meets ELOOP and says so in words.
TEST(ErrorReason, ASaveThroughALoopOfLinksSaysSo) {
  test::TempDir dir;
  std::filesystem::create_symlink("TOVA.CNF", dir / "TOVA.CNF");
  Settings settings;
  LoadDefaults(settings);
  const Status result = SaveSettings(settings, dir.path());
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(SaveFailureMessage(result), " SETTINGS NOT SAVED - TOO MANY LINKS ");
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "TOVA.CNF")) << "the link is left as it was";
}

}  // namespace
}  // namespace tova
