#include "files/replacement_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "testkit/temp_dir.h"

namespace tova {
namespace {

// A kernel copy writes into fd() and Write carries on from where it stopped: both go at the
// file's offset, for the new file and for the old one rewritten in place.
TEST(ReplacementFile, WritesOnFdAndWriteTakeTurns) {
  test::TempDir dir;
  for (auto fallback : {ReplacementFile::Fallback::kNone, ReplacementFile::Fallback::kInPlace}) {
    test::WriteFile(dir / "DATA.RAN", "an old content longer than the new one");
    // Another name for the file: the fallback rewrites it in place.
    if (fallback == ReplacementFile::Fallback::kInPlace)
      std::filesystem::create_hard_link(dir / "DATA.RAN", dir / "OTHER.RAN");
    ReplacementFile file(dir / "DATA.RAN", fallback);
    ASSERT_TRUE(file.Create());
    EXPECT_EQ(file.inPlace(), fallback == ReplacementFile::Fallback::kInPlace);
    ASSERT_EQ(::write(file.fd(), "kernel ", 7), 7);
    ASSERT_TRUE(file.Write("then loop"));
    ASSERT_TRUE(file.Commit());
    EXPECT_EQ(test::ReadFile(dir / "DATA.RAN"), "kernel then loop");
  }
}

}  // namespace
}  // namespace tova
