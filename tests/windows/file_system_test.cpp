#include <gtest/gtest.h>
#include <windows.h>

#include "lock_holder.h"
#include "status/error_code.h"
#include "testkit/temp_dir.h"
#include "windows/windows_file_system.h"

namespace tova {
namespace {

using test::ReadFile;
using test::TempDir;
namespace fs = std::filesystem;

// A folder whose name is not ASCII, where the settings of a user might be.
fs::path NonAsciiFolder(const TempDir& dir) {
  fs::path folder = dir.path() / fs::path(L"Rechnungen \u00fc\u2551");
  fs::create_directory(folder);
  return folder;
}

// The save as the settings file's rules do it: a temporary file beside it, written, flushed,
// closed, renamed over the old one.
Status Save(WindowsFileSystem& files, const fs::path& target, std::string_view bytes) {
  const fs::path temp = target.parent_path() / L"TOVA.$$$";
  File out;
  if (Status s = files.CreateTemporary(temp, out); !s.ok()) return s;
  if (Status s = out->Write(bytes); !s.ok()) return s;
  if (Status s = out->Flush(); !s.ok()) return s;
  out.reset();
  return files.Rename(temp, target);
}

TEST(WindowsFileSystem, ASaveReplacesTheFileInAFolderWithAnyName) {
  TempDir dir;
  const fs::path cnf = NonAsciiFolder(dir) / L"TOVA.CNF";
  test::WriteFile(cnf, "old\r\n");
  WindowsFileSystem files;
  ASSERT_TRUE(Save(files, cnf, "new\r\nlines\r\n").ok());
  EXPECT_EQ(ReadFile(cnf), "new\r\nlines\r\n");
  EXPECT_FALSE(fs::exists(cnf.parent_path() / L"TOVA.$$$"));
}

// The settings' save renames its temporary file while it is still open, with the folder open
// for its lock while there is no settings file yet.
TEST(WindowsFileSystem, AFileStillOpenIsRenamedAndAnOpenFolderIsNoHindrance) {
  TempDir dir;
  WindowsFileSystem files;
  File folder, temp;
  ASSERT_TRUE(files.Open(dir.path(), OpenMode::kDirectory, folder).ok());
  const Status locked = folder->TryLock();
  ASSERT_TRUE(files.CreateTemporary(dir / "TOVA.$$$", temp).ok());
  ASSERT_TRUE(temp->Write("new\r\n").ok());
  ASSERT_TRUE(temp->Flush().ok());
  const Status renamed = files.Rename(dir / "TOVA.$$$", dir / "TOVA.CNF");
  EXPECT_TRUE(renamed.ok()) << renamed.error << " (the folder's lock: " << locked.error << ")";
  temp.reset();
  EXPECT_EQ(ReadFile(dir / "TOVA.CNF"), "new\r\n");
}

TEST(WindowsFileSystem, ARenameOverAFileSomeoneHasOpenIsRefusedAsTheFallbackExpects) {
  TempDir dir;
  const fs::path cnf = dir / "TOVA.CNF";
  test::WriteFile(cnf, "old\r\n");
  WindowsFileSystem files;
  File reader;
  ASSERT_TRUE(files.Open(cnf, OpenMode::kRead, reader).ok());
  const Status refused = Save(files, cnf, "new\r\n");
  EXPECT_TRUE(refused.error == err::kAccessDenied || refused.error == err::kWouldBlock)
      << refused.error;
  EXPECT_EQ(ReadFile(cnf), "old\r\n");
  reader.reset();
  EXPECT_TRUE(files.Rename(dir / "TOVA.$$$", cnf).ok());
  EXPECT_EQ(ReadFile(cnf), "new\r\n");
}

TEST(WindowsFileSystem, ReadsWritesAndInfoAtOffsets) {
  TempDir dir;
  const fs::path name = dir / "DATA.RAN";
  test::WriteFile(name, "0123456789");
  WindowsFileSystem files;
  File f;
  ASSERT_TRUE(files.Open(name, OpenMode::kReadWrite, f).ok());
  ASSERT_TRUE(f->WriteAt(8, "ABCD").ok());
  char buf[4];
  size_t got = 0;
  ASSERT_TRUE(f->ReadAt(2, buf, got).ok());
  EXPECT_EQ(std::string(buf, got), "2345");
  ASSERT_TRUE(f->ReadAt(12, buf, got).ok());
  EXPECT_EQ(got, 0u);  // the end
  ASSERT_TRUE(f->Truncate(9).ok());
  ASSERT_TRUE(f->SetModified({1700000000, 0}).ok());
  FileInfo info, again;
  ASSERT_TRUE(f->Info(info).ok());
  EXPECT_EQ(info.kind, FileKind::kFile);
  EXPECT_EQ(info.size, 9u);
  EXPECT_EQ(info.modified, (FileTime{1700000000, 0}));
  ASSERT_TRUE(files.Stat(name, again).ok());
  EXPECT_TRUE(info.SameFile(again));
  f.reset();
  EXPECT_EQ(ReadFile(name), "01234567A");
  EXPECT_EQ(files.Stat(dir / "gone", info).error, err::kNoEntry);
  EXPECT_EQ(files.Open(dir / "gone" / "x", OpenMode::kRead, f).error, err::kNoEntry);
}

TEST(WindowsFileSystem, ACopyMovesTheRestTellsHowFarAndIsReadBackAgainstItsSource) {
  TempDir dir;
  const std::string data = std::string(3 << 20, 'c') + "end";
  test::WriteFile(dir / "from", data);
  test::WriteFile(dir / "to", "head");
  WindowsFileSystem files;
  File from, to;
  ASSERT_TRUE(files.Open(dir / "from", OpenMode::kRead, from).ok());
  ASSERT_TRUE(files.Open(dir / "to", OpenMode::kReadWrite, to).ok());
  // The copy goes on at each file's own offset: past what was read of each.
  char skip[2], head[4];
  size_t got = 0;
  ASSERT_TRUE(from->Read(skip, got).ok());
  ASSERT_TRUE(to->Read(head, got).ok());
  std::vector<std::uint64_t> told;
  ASSERT_TRUE(files
                  .CopyRest(*from, *to,
                            [&](std::uint64_t end) {
                              told.push_back(end);
                              return Status{};
                            })
                  .ok());
  ASSERT_FALSE(told.empty());
  EXPECT_EQ(told.back(), 4u + data.size() - 2);
  FileInfo info;
  ASSERT_TRUE(to->Info(info).ok());
  EXPECT_EQ(info.size, 4u + data.size() - 2);
  from.reset();
  to.reset();
  EXPECT_EQ(ReadFile(dir / "to").substr(data.size() + 2 - 3), "end");

  // Read back: the same bytes pass, one byte other fails.
  test::WriteFile(dir / "copy", data);
  File source, copy;
  ASSERT_TRUE(files.Open(dir / "from", OpenMode::kRead, source).ok());
  ASSERT_TRUE(files.Open(dir / "copy", OpenMode::kReadWrite, copy).ok());
  EXPECT_TRUE(files.CheckCopy(*source, *copy)->Finish().ok());
  ASSERT_TRUE(copy->WriteAt(2 << 20, "x").ok());
  ASSERT_TRUE(copy->Flush().ok());
  EXPECT_EQ(files.CheckCopy(*source, *copy)->Finish().reason, "COPY DIFFERS");
  ASSERT_TRUE(copy->Truncate(100).ok());
  EXPECT_EQ(files.CheckCopy(*source, *copy)->Finish().reason, "COPY DIFFERS");
}

TEST(WindowsFileSystem, ARenameToANewNameRefusesOneThatStands) {
  TempDir dir;
  test::WriteFile(dir / "a", "a");
  test::WriteFile(dir / "b", "b");
  WindowsFileSystem files;
  EXPECT_EQ(files.RenameNew(dir / "a", dir / "b").error, err::kExists);
  EXPECT_EQ(ReadFile(dir / "b"), "b");
  EXPECT_TRUE(files.RenameNew(dir / "a", dir / "c").ok());
  EXPECT_EQ(ReadFile(dir / "c"), "a");
}

TEST(WindowsFileSystem, TheLockIsOneHoldersAtATimeAndLeavesTheContentFree) {
  TempDir dir;
  const fs::path cnf = dir / "TOVA.CNF";
  test::WriteFile(cnf, "content\r\n");
  WindowsFileSystem files;
  File first, second;
  ASSERT_TRUE(files.Open(cnf, OpenMode::kRead, first).ok());
  ASSERT_TRUE(files.Open(cnf, OpenMode::kReadWrite, second).ok());
  ASSERT_TRUE(first->TryLock().ok());
  EXPECT_EQ(second->TryLock().error, err::kWouldBlock);
  // A lock on Windows refuses reads and writes of the bytes it covers; this one covers none.
  char buf[7];
  size_t got = 0;
  ASSERT_TRUE(second->ReadAt(0, buf, got).ok());
  EXPECT_EQ(got, 7u);
  EXPECT_TRUE(second->WriteAt(0, "C").ok());
  first.reset();
  EXPECT_TRUE(second->TryLock().ok());
}

// Another process holds the lock until it is killed; the system then drops it.
TEST(WindowsFileSystem, TheLockHoldsBetweenProcessesAndGoesWithAKilledOne) {
  TempDir dir;
  const fs::path cnf = dir / "TOVA.CNF";
  test::WriteFile(cnf, "content\r\n");
  test::LockHolder holder(cnf);
  ASSERT_TRUE(holder.holding());

  WindowsFileSystem files;
  File mine;
  ASSERT_TRUE(files.Open(cnf, OpenMode::kRead, mine).ok());
  EXPECT_EQ(mine->TryLock().error, err::kWouldBlock);
  holder.Kill();
  EXPECT_TRUE(mine->TryLock().ok());
}

// What a console event does first (Ctrl-C, Ctrl-Break, the window closed): a save under way
// leaves no temporary file.
TEST(WindowsFileSystem, TheEndOfARunRemovesTheTemporaryFilesStillOpen) {
  TempDir dir;
  WindowsFileSystem files;
  File temp, done;
  ASSERT_TRUE(files.CreateTemporary(dir / "TOVA.$$$", temp).ok());
  ASSERT_TRUE(temp->Write("half a sav").ok());
  ASSERT_TRUE(files.CreateTemporary(dir / "OTHER.$$$", done).ok());
  done.reset();  // closed: no longer the run's to remove
  EXPECT_EQ(files.CreateTemporary(dir / "OTHER.$$$", done).error, err::kExists);
  RemoveOpenTemporaryFiles();
  temp.reset();
  EXPECT_FALSE(fs::exists(dir / "TOVA.$$$"));
  EXPECT_TRUE(fs::exists(dir / "OTHER.$$$"));
}

// The drives of the test run (scripts/wine-run): A: a scratch folder, Q: none.
TEST(WindowsFileSystem, ADriveThatIsNotThereIsNoDeviceOneThatIsIsADirectory) {
  WindowsFileSystem files;
  FileInfo info;
  ASSERT_TRUE(files.Stat("A:\\", info).ok());
  EXPECT_EQ(info.kind, FileKind::kDirectory);
  EXPECT_EQ(files.Stat("Q:\\", info).error, err::kNoDevice);
  EXPECT_EQ(files.Stat("Q:\\TOVA.CNF", info).error, err::kNoDevice);
}

}  // namespace
}  // namespace tova
