#include "files/temp_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>

#include "files/replacement_file.h"
#include "platform/temporary_files.h"
#include "testkit/disk.h"
#include "testkit/temp_dir.h"

namespace tova {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// What a run killed while writing leaves behind is removed by the next writer to the same
// file; a temporary file whose writer still holds it, and names that are not ours, stay.
TEST(TempFile, TheNextWriterRemovesLeftoversWithoutAWriterOnly) {
  TempDir dir;
  const char* abandoned[] = {"DATA.RAN.new.4242.0", "DATA.RAN.new.1.17"};
  const char* others[] = {"DATA.RAN.new.x.0", "DATA.RAN.new.1.0.old", "OTHER.RAN.new.1.0",
                          "DATA.RAN.bak"};
  for (const char* name : abandoned) WriteFile(dir / name, "partial");
  for (const char* name : others) WriteFile(dir / name, "keep");
  WriteFile(dir / "DATA.RAN.new.777.0", "being written");
  const int held = ::open((dir / "DATA.RAN.new.777.0").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);

  ReplacementFile file(test::Disk(), dir / "DATA.RAN");
  ASSERT_TRUE(file.Create().ok());
  ASSERT_TRUE(file.Write("new").ok());
  ASSERT_TRUE(file.Commit().ok());
  ::close(held);

  EXPECT_EQ(ReadFile(dir / "DATA.RAN"), "new");
  for (const char* name : abandoned) EXPECT_FALSE(fs::exists(dir / name)) << name;
  for (const char* name : others) EXPECT_EQ(ReadFile(dir / name), "keep") << name;
  EXPECT_TRUE(fs::exists(dir / "DATA.RAN.new.777.0")) << "its writer holds it";
}

// A directory another process keeps locked never holds a writer up for long: the copy goes
// on, leaving the leftovers for later.
TEST(TempFile, ADirectoryKeptLockedDoesNotHoldTheWriter) {
  TempDir dir;
  WriteFile(dir / "DATA.RAN.new.4242.0", "partial");
  const int held = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  ReplacementFile file(test::Disk(), dir / "DATA.RAN");
  ASSERT_TRUE(file.Create().ok() && file.Write("new").ok() && file.Commit().ok());
  ::close(held);
  EXPECT_EQ(ReadFile(dir / "DATA.RAN"), "new");
  EXPECT_TRUE(fs::exists(dir / "DATA.RAN.new.4242.0"));
}

// The signal path: every live temporary file goes, the target stays as it was.
TEST(TempFile, RemoveTemporaryFilesNowRemovesWhatIsBeingWritten) {
  TempDir dir;
  WriteFile(dir / "DATA.RAN", "old");
  ReplacementFile first(test::Disk(), dir / "DATA.RAN");
  ReplacementFile second(test::Disk(), dir / "OTHER.RAN");
  ASSERT_TRUE(first.Create().ok() && first.Write("partial").ok());
  ASSERT_TRUE(second.Create().ok() && second.Write("partial").ok());
  RemoveTemporaryFilesNow();
  size_t entries = 0;
  for ([[maybe_unused]] auto& e : fs::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 1u);
  EXPECT_EQ(ReadFile(dir / "DATA.RAN"), "old");
}

}  // namespace
}  // namespace tova
