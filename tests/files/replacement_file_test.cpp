#include "files/replacement_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "testkit/disk.h"
#include "testkit/temp_dir.h"

namespace tova {
namespace {

// A copy into file() (the kernel's, where it has one) and Write carry on from where the other
// stopped: both go at the file's offset.
TEST(ReplacementFile, ACopyIntoTheFileAndWriteTakeTurns) {
  test::TempDir dir;
  test::WriteFile(dir / "DATA.RAN", "an old content longer than the new one");
  test::WriteFile(dir / "SOURCE", "kernel ");
  ReplacementFile file(test::Disk(), dir / "DATA.RAN");
  ASSERT_TRUE(file.Create().ok());
  File source;
  ASSERT_TRUE(test::Disk().Open(dir / "SOURCE", OpenMode::kRead, source).ok());
  ASSERT_TRUE(test::Disk().CopyRest(*source, *file.file(), {}).ok());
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
  ReplacementFile file(test::Disk(), dir / "DATA.RAN", ReplacementFile::Fallback::kInPlace);
  ASSERT_TRUE(file.Create().ok());
  ASSERT_TRUE(file.inPlace());
  EXPECT_EQ(file.file(), nullptr) << "no temporary file";
  ASSERT_TRUE(file.Write("first, ").ok() && file.Write("then").ok());
  EXPECT_EQ(test::ReadFile(dir / "OTHER.RAN"), "an old content longer than the new one")
      << "nothing is written before the flush";
  const FileTime when{1'000'000'000, 0};
  ASSERT_TRUE(file.SetModified(when).ok());
  ASSERT_TRUE(file.Commit().ok());
  EXPECT_EQ(test::ReadFile(dir / "OTHER.RAN"), "first, then");
  struct stat st {};
  ASSERT_EQ(::stat((dir / "DATA.RAN").c_str(), &st), 0);
  EXPECT_EQ(st.st_mtim.tv_sec, when.seconds);
  EXPECT_EQ(st.st_nlink, 2u);
}

}  // namespace
}  // namespace tova
