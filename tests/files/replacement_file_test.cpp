#include "files/replacement_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "testkit/temp_dir.h"

namespace tova {
namespace {

// A kernel copy writes into fd() and Write carries on from where it stopped: both go at the
// file's offset.
TEST(ReplacementFile, WritesOnFdAndWriteTakeTurns) {
  test::TempDir dir;
  test::WriteFile(dir / "DATA.RAN", "an old content longer than the new one");
  ReplacementFile file(dir / "DATA.RAN");
  ASSERT_TRUE(file.Create().ok());
  ASSERT_EQ(::write(file.fd(), "kernel ", 7), 7);
  ASSERT_TRUE(file.Write("then loop").ok());
  ASSERT_TRUE(file.Commit().ok());
  EXPECT_EQ(test::ReadFile(dir / "DATA.RAN"), "kernel then loop");
}

// Another name for the file: it is rewritten in place, and what it held beyond the new content
// goes; the modification time given is the one it keeps.
TEST(ReplacementFile, InPlaceTheContentWrittenReplacesTheOldWhole) {
  test::TempDir dir;
  test::WriteFile(dir / "DATA.RAN", "an old content longer than the new one");
  std::filesystem::create_hard_link(dir / "DATA.RAN", dir / "OTHER.RAN");
  ReplacementFile file(dir / "DATA.RAN", ReplacementFile::Fallback::kInPlace);
  ASSERT_TRUE(file.Create().ok());
  ASSERT_TRUE(file.inPlace());
  EXPECT_EQ(file.fd(), -1) << "no temporary file";
  ASSERT_TRUE(file.Write("first, ").ok() && file.Write("then").ok());
  EXPECT_EQ(test::ReadFile(dir / "OTHER.RAN"), "an old content longer than the new one")
      << "nothing is written before the flush";
  const timespec when{1'000'000'000, 0};
  ASSERT_TRUE(file.SetModified(when).ok());
  ASSERT_TRUE(file.Commit().ok());
  EXPECT_EQ(test::ReadFile(dir / "OTHER.RAN"), "first, then");
  struct stat st {};
  ASSERT_EQ(::stat((dir / "DATA.RAN").c_str(), &st), 0);
  EXPECT_EQ(st.st_mtim.tv_sec, when.tv_sec);
  EXPECT_EQ(st.st_nlink, 2u);
}

}  // namespace
}  // namespace tova
