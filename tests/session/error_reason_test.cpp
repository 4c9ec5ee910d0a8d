/*
 * Checks how an error code becomes text and a number for the user. Codes go straight into
 * ShortErrorReason and PcResultNumber, and wrapped in a Status into SaveFailureMessage, which puts
 * the same short words into its fixed sentence. The last test gets its Status from a real save
 * that fails on disk.
 */
#include "session/error_reason.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/save_messages.h"
#include "settings/settings.h"
#include "settings/settings_file.h"
#include "status/error_code.h"
#include "testkit/disk.h"
#include "testkit/temp_dir.h"

namespace tova {
namespace {

// Every error a save or a copy of a file can really meet reads in words that fit the box.
TEST(ErrorReason, TheErrorsOfASaveOrACopyReadInWordsThatFitTheBox) {
  const std::pair<int, std::string> cases[] = {
      {err::kAccessDenied, "ACCESS DENIED"},
      {err::kNotPermitted, "ACCESS DENIED"},
      {err::kReadOnlyDisk, "WRITE-PROTECTED"},
      {err::kDiskFull, "DISK FULL"},
      {err::kQuotaExceeded, "DISK FULL"},
      {err::kFileTooLarge, "FILE TOO LARGE"},
      {err::kDeviceError, "DEVICE ERROR"},
      {err::kIsADirectory, "NAME IS A DIRECTORY"},
      {err::kNameTooLong, "NAME TOO LONG"},
      {err::kLinkLoop, "TOO MANY LINKS"},
      {err::kTooManyLinks, "TOO MANY LINKS"},
      {err::kFileBusy, "FILE IS IN USE"},
      {err::kBusy, "FILE IS IN USE"},
      {err::kTooManyOpen, "TOO MANY OPEN FILES"},
      {err::kTooManyOpenInSystem, "TOO MANY OPEN FILES"},
      {err::kOutOfMemory, "OUT OF MEMORY"},
      {err::kNoLocks, "NO LOCKS AVAILABLE"},
  };
  for (const auto& [error, words] : cases) {
    SCOPED_TRACE(words);
    EXPECT_EQ(ShortErrorReason(error), words);
    const std::string message = SaveFailureMessage(Status{error});
    EXPECT_EQ(message, " SETTINGS NOT SAVED - " + words + " ");
    // The fixed text takes 23 characters, so the words may have 19 at most; "NAME IS A DIRECTORY"
    // has exactly 19 and fills all 42.
    EXPECT_LE(message.size(), 42u);
  }
  // kBusy also has words in the general table, "FILE IS IN USE", so this shows precedence and not
  // just a lookup.
  constexpr ErrorReason kOwn[] = {{err::kBusy, "PRINTER BUSY"}};
  EXPECT_EQ(ShortErrorReason(err::kBusy, kOwn), "PRINTER BUSY") << "the caller's words come first";
  EXPECT_EQ(ShortErrorReason(18), "ERROR 18") << "a code without words shows its number";
  EXPECT_EQ(ShortErrorReason(err::kNoEntry), "ERROR 2");
}

// The same table numbers the failures as the data-file screens know them.
TEST(ErrorReason, EachCodeHasItsPcResultNumber) {
  // Codes with different words can share a number: kNameTooLong and kLinkLoop both give 3.
  const std::pair<int, int> cases[] = {
      {err::kNoEntry, 2},          {err::kNotADirectory, 3},
      {err::kNameTooLong, 3},      {err::kLinkLoop, 3},
      {err::kTooManyOpen, 4},      {err::kAccessDenied, 5},
      {err::kReadOnlyDisk, 5},     {err::kIsADirectory, 5},
      {err::kOutOfMemory, 8},      {err::kDeviceError, 12},
      {err::kNoMedium, 21},        {err::kNoDevice, 21},
      {err::kNoDeviceAddress, 21}, {err::kBusy, 32},
      {err::kDiskFull, 31},        {75, 31},
  };
  for (const auto& [code, number] : cases) EXPECT_EQ(PcResultNumber(code), number) << code;
}

// A TOVA.CNF that is a link to itself: the save meets ELOOP and says so in words.
TEST(ErrorReason, ASaveThroughALoopOfLinksSaysSo) {
  test::TempDir dir;
  // The relative target is resolved in the link's own directory, so the link leads back to itself.
  std::filesystem::create_symlink("TOVA.CNF", dir / "TOVA.CNF");
  Settings settings;
  LoadDefaults(settings);
  const Status result = SaveSettings(test::Disk(), settings, dir.path());
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(SaveFailureMessage(result), " SETTINGS NOT SAVED - TOO MANY LINKS ");
  // is_symlink looks at the link itself; a check that follows links would run into the loop.
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "TOVA.CNF")) << "the link is left as it was";
}

}  // namespace
}  // namespace tova
