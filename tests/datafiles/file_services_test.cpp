#include "datafiles/file_services.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/data_transfer.h"
#include "platform/posix_file_system.h"
#include "status/error_code.h"
#include "support/child_run.h"
#include "support/size_limit.h"
#include "support/test_session.h"
#include "testkit/disk.h"

namespace tova {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::SizeLimit;
using test::TempDir;
using test::WriteFile;

// The descriptor that reads the listing is counted too, on every call, so only the difference
// between two counts means anything.
size_t OpenFiles() {
  size_t n = 0;
  for ([[maybe_unused]] auto& e : fs::directory_iterator("/proc/self/fd")) ++n;
  return n;
}

// Counts whatever name an entry has, so a leftover temporary file shows up without the test
// knowing what it is called.
size_t Entries(const fs::path& dir) {
  size_t n = 0;
  for ([[maybe_unused]] auto& e : fs::directory_iterator(dir)) ++n;
  return n;
}

// A file that exists but that nobody, root included, can open: a bound socket.
void MakeSocket(const fs::path& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  // Strictly less, because strcpy also writes the terminating zero into the fixed array.
  ASSERT_LT(path.native().size(), sizeof addr.sun_path);
  std::strcpy(addr.sun_path, path.c_str());
  // It is bind that creates the entry in the file system, and closing the descriptor does not
  // remove it.
  ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  ::close(fd);
}

timespec ModifiedTime(const fs::path& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_mtim;
}

// Returns void because the ASSERT macros leave the function with a plain return.
void SetModifiedTime(const fs::path& path, timespec when) {
  const timespec times[2] = {when, when};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// The i / 251 term keeps equal blocks from looking alike: i * 7 alone repeats every 256 bytes, but
// here byte 0 is 0 and byte 2048 is 8, so a block copied twice or out of order is noticed.
std::string Pattern(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + i / 251) & 0xff);
  return bytes;
}

// Drive A is ready, and B is mapped to a directory no test may create. Q stays unmapped and serves
// as the invalid drive.
class FileServices : public ::testing::Test, public test::TestSession {
 protected:
  FileServices() {
    session.drives.directories['A'] = driveA.path();
    session.drives.directories['B'] = dir / "gone";  // mapped, but the directory is missing
  }
  TempDir driveA;
};

TEST_F(FileServices, FileExistsOnlyForAFileThatOpensForReading) {
  WriteFile(dir / "DATA.RAN", "x");
  WriteFile(driveA / "COPY.RAN", "x");
  fs::create_directory(dir / "FOLDER");
  MakeSocket(dir / "SOCKET");
  const struct {
    const char* name;
    int result;
  } cases[] = {
      {"DATA.RAN", -1},  {"A:COPY.RAN", -1}, {"a:COPY.RAN", -1}, {"", 0},
      {"NONE.RAN", 0},   {"FOLDER", 0},      {"SOCKET", 0},      {"B:COPY.RAN", 0},
      {"Q:COPY.RAN", 0}, {"A:DATA.RAN", 0},
  };
  const size_t open = OpenFiles();
  for (const auto& c : cases) {
    EXPECT_EQ(FileExists(PlacesOf(session), c.name), c.result) << c.name;
  }
  EXPECT_EQ(OpenFiles(), open) << "every file is closed again";
}

TEST_F(FileServices, DeleteFileGivesTheFailureNumber) {
  fs::create_directory(dir / "FOLDER");
  WriteFile(dir / "LOCKED.RAN", "kept");
  ::chmod((dir / "LOCKED.RAN").c_str(), 0444);
  const struct {
    const char* name;
    int result;
  } cases[] = {
      {"", 3},             // empty name
      {"NONE.RAN", 2},     // file not found
      {"NODIR/X.RAN", 3},  // path not found
      {"FOLDER", 5},       // access denied
      {"LOCKED.RAN", 5},   // a read-only file
      {"B:X.RAN", 21},     // drive not ready: its directory is missing
      {"Q:X.RAN", 15},     // invalid drive
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DeleteFile(PlacesOf(session), c.name), c.result) << c.name;
  }
  EXPECT_TRUE(fs::is_directory(dir / "FOLDER"));
  EXPECT_EQ(ReadFile(dir / "LOCKED.RAN"), "kept");

  WriteFile(dir / "DATA.RAN", "x");
  WriteFile(driveA / "DATA.RAN", "x");
  EXPECT_EQ(DeleteFile(PlacesOf(session), "A:DATA.RAN"), 0);
  EXPECT_FALSE(fs::exists(driveA / "DATA.RAN"));
  EXPECT_TRUE(fs::exists(dir / "DATA.RAN")) << "only the named drive's file goes";
}

TEST_F(FileServices, NamesAreCutTo79Characters) {
  const std::string name79(79, 'N');
  const std::string name85 = name79 + "IGNORE";
  WriteFile(dir / name79, "data");
  EXPECT_EQ(FileExists(PlacesOf(session), name85), -1);
  EXPECT_EQ(CopyFile(PlacesOf(session), name85, "A:" + name85), 0);
  EXPECT_EQ(ReadFile(driveA / name79.substr(0, 77)), "data") << "the drive counts in the 79";
  EXPECT_EQ(DeleteFile(PlacesOf(session), name85), 0);
  EXPECT_FALSE(fs::exists(dir / name79));
}

TEST_F(FileServices, CopyFileFailuresBeforeAndAfterTheSourceIsOpen) {
  WriteFile(dir / "DATA.RAN", "x");
  fs::create_directory(dir / "FOLDER");
  WriteFile(dir / "LOCKED.RAN", "kept");
  ::chmod((dir / "LOCKED.RAN").c_str(), 0444);
  const struct {
    const char* source;
    const char* destination;
    int result;
  } cases[] = {
      {"", "OUT.RAN", 3},
      {"NONE.RAN", "OUT.RAN", 2},
      {"NODIR/X", "OUT.RAN", 3},
      {"FOLDER", "OUT.RAN", 5},
      {"Q:X.RAN", "OUT.RAN", 15},
      {"B:X.RAN", "OUT.RAN", 21},
      {"DATA.RAN", "", -1},
      {"DATA.RAN", "Q:OUT.RAN", -1},
      {"DATA.RAN", "B:OUT.RAN", -1},
      {"DATA.RAN", "NODIR/OUT.RAN", -1},
      {"DATA.RAN", "FOLDER", -1},
      {"DATA.RAN", "LOCKED.RAN", -1},
  };
  const size_t open = OpenFiles();
  for (const auto& c : cases) {
    EXPECT_EQ(CopyFile(PlacesOf(session), c.source, c.destination), c.result)
        << c.source << " -> " << c.destination;
  }
  EXPECT_EQ(OpenFiles(), open) << "the source is closed again";
  EXPECT_FALSE(fs::exists(dir / "OUT.RAN"));
  EXPECT_EQ(ReadFile(dir / "LOCKED.RAN"), "kept") << "a read-only file is not overwritten";
  EXPECT_EQ(Entries(dir.path()), 3u) << "no temporary file is left behind";
  EXPECT_EQ(Entries(dir / "FOLDER"), 0u);
}

TEST_F(FileServices, CopyIsByteIdenticalAndCarriesTheSourceTime) {
  const timespec stamp{946684799, 123456789};
  for (size_t size : {0, 1, 2047, 2048, 2049, 4096, 3 * 2048 + 5}) {
    const std::string bytes = Pattern(size);
    WriteFile(dir / "DATA.RAN", bytes);
    SetModifiedTime(dir / "DATA.RAN", stamp);
    ASSERT_EQ(CopyFile(PlacesOf(session), "DATA.RAN", "A:DATA.RAN"), 0) << size;
    EXPECT_EQ(ReadFile(driveA / "DATA.RAN"), bytes) << size;
    const timespec copied = ModifiedTime(driveA / "DATA.RAN");
    EXPECT_EQ(copied.tv_sec, stamp.tv_sec) << size;
    EXPECT_EQ(copied.tv_nsec, stamp.tv_nsec) << size;
  }
  EXPECT_EQ(Entries(driveA.path()), 1u);
}

TEST_F(FileServices, CopyOverALongerFileLeavesExactlyTheSource) {
  WriteFile(dir / "CUSTOMER.BAK", "short");
  WriteFile(dir / "CUSTOMER.RAN", Pattern(10000));
  ::chmod((dir / "CUSTOMER.RAN").c_str(), 0640);
  EXPECT_EQ(CopyFile(PlacesOf(session), "CUSTOMER.BAK", "CUSTOMER.RAN"), 0);
  EXPECT_EQ(ReadFile(dir / "CUSTOMER.RAN"), "short");
  EXPECT_EQ(fs::status(dir / "CUSTOMER.RAN").permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read)
      << "the replaced file keeps its permissions";
}

TEST_F(FileServices, CopyOntoItselfKeepsTheFile) {
  WriteFile(dir / "DATA.RAN", Pattern(5000));
  EXPECT_EQ(CopyFile(PlacesOf(session), "DATA.RAN", "DATA.RAN"), 0);
  EXPECT_EQ(ReadFile(dir / "DATA.RAN"), Pattern(5000));
}

TEST_F(FileServices, CopyThroughALinkReplacesTheFileItPointsTo) {
  WriteFile(dir / "DATA.RAN", "new");
  WriteFile(driveA / "real.ran", "old");
  fs::create_symlink(driveA / "real.ran", driveA / "DATA.RAN");
  EXPECT_EQ(CopyFile(PlacesOf(session), "DATA.RAN", "A:DATA.RAN"), 0);
  EXPECT_TRUE(fs::is_symlink(driveA / "DATA.RAN"));
  EXPECT_EQ(ReadFile(driveA / "real.ran"), "new");
}

// A disk that fills up in the middle of the copy: the write past the limit fails (the first
// one only partly), the program is not ended by SIGXFSZ, and the old file survives whole.
TEST_F(FileServices, FullDiskFailsTheCopyAndKeepsTheOldDestination) {
  const std::string old = Pattern(500);
  WriteFile(dir / "CUSTOMER.RAN", old);
  WriteFile(driveA / "CUSTOMER.RAN", Pattern(9000));
  {
    SizeLimit limit(3000, /*ignoreSignal=*/false);
    EXPECT_EQ(CopyFile(PlacesOf(session), "A:CUSTOMER.RAN", "CUSTOMER.RAN"), -1);
  }
  EXPECT_EQ(ReadFile(dir / "CUSTOMER.RAN"), old);
  EXPECT_EQ(Entries(dir.path()), 1u) << "the temporary file is removed";
}

// Reading a process's own memory at address 0 fails with an I/O error after a successful
// open: a backup disk that goes bad in the middle of a restore.
TEST_F(FileServices, UnreadableSourceFailsTheCopyAndKeepsTheOldDestination) {
  fs::create_symlink("/proc/self/mem", driveA / "INVOICE.RAN");
  WriteFile(dir / "INVOICE.RAN", "precious");
  EXPECT_EQ(CopyFile(PlacesOf(session), "A:INVOICE.RAN", "INVOICE.RAN"), -1);
  EXPECT_EQ(ReadFile(dir / "INVOICE.RAN"), "precious");
  EXPECT_EQ(Entries(dir.path()), 1u);
}

TEST_F(FileServices, DriveStatusGivesEachOfItsFourResults) {
  WriteFile(dir / "plain", "x");
  fs::create_symlink(dir / "loop", dir / "loop");
  session.drives.directories['D'] = dir / "plain";  // not a directory: no disk
  session.drives.directories['E'] = dir / "loop";   // cannot be resolved: a bad disk
  const struct {
    const char* drive;
    int result;
  } cases[] = {
      {"A", 0}, {"a", 0}, {"A:CUSTOMER.RAN", 0}, {"B", 2}, {"b", 2}, {"D", 2}, {"E", 1}, {"Q", 3},
      {"C", 3}, {"", 3},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DriveStatus(PlacesOf(session), c.drive), c.result) << c.drive;
  }
  session.workDir = driveA.path();
  EXPECT_EQ(DriveStatus(PlacesOf(session), ""), 0) << "empty text: the current drive, now A";
}

TEST_F(FileServices, DriveStatusOfADirectoryThatCannotBeListed) {
  fs::permissions(driveA.path(), fs::perms::none);
  // Permission bits do not stop root: as root the probe runs as another user.
  EXPECT_EQ(test::RunInChild([&] { return std::to_string(DriveStatus(PlacesOf(session), "A")); },
                             /*asNobody=*/true),
            "1");
}

TEST_F(FileServices, CurrentDriveIsTheDriveHoldingTheWorkingDirectory) {
  std::string empty;
  CurrentDrive(PlacesOf(session), empty);
  EXPECT_EQ(empty, "");
  std::string letter = " ";
  CurrentDrive(PlacesOf(session), letter);
  EXPECT_EQ(letter, "C") << "no drive holds the working directory";

  fs::create_directories(driveA / "tova" / "data");
  session.workDir = driveA / "tova" / "data";
  std::string three = "xyz";
  CurrentDrive(PlacesOf(session), three);
  EXPECT_EQ(three, "Ayz");

  session.drives.directories['F'] = driveA / "tova";  // nearer to the working directory
  CurrentDrive(PlacesOf(session), letter);
  EXPECT_EQ(letter, "F");
  session.workDir = driveA / "tova" / ".." / "other";
  CurrentDrive(PlacesOf(session), letter);
  EXPECT_EQ(letter, "A") << "the path is taken as it resolves";
}

TEST(FailureNumbers, MapTheSystemErrors) {
  TempDir dir;
  EXPECT_EQ(FailureNumber(test::Disk(), err::kNoEntry, dir / "X"), 2);
  EXPECT_EQ(FailureNumber(test::Disk(), err::kNoEntry, dir / "NODIR" / "X"), 3);
  EXPECT_EQ(FailureNumber(test::Disk(), err::kAccessDenied, dir / "X"), 5);
  EXPECT_EQ(FailureNumber(test::Disk(), err::kNoMedium, dir / "X"), 21);
  EXPECT_EQ(FailureNumber(test::Disk(), err::kDeviceError, dir / "X"), 12);
  EXPECT_EQ(FailureNumber(test::Disk(), 75, dir / "X"), 31);
}

// The copy as the device gives it back: right, or corrupted on its way by a layer the test
// controls (a bad sector, a flaky share); or the source changes while it is copied. Only the
// right copy of the unchanged source replaces the old one; every other leaves it whole and

// A copy whose read-back from the device goes through readCopy.
int CopyReadBackThrough(Session& session, const ReadAt& readCopy, std::string_view from,
                        std::string_view to) {
  PosixFileSystem files(readCopy);
  return CopyFile(DataPlaces{files, session.workDir, session.drives}, from, to);
}

// no temporary file behind.
TEST_F(FileServices, ACopyIsReadBackAndOnlyTheSameOneReplacesTheOld) {
  const std::string source = Pattern((9 << 20) + 123);  // more than two compared blocks
  const auto pread = [](int fd, char* into, size_t n, off_t at) {
    return ::pread(fd, into, n, at);
  };
  struct Case {
    const char* what;
    ReadAt readCopy;
    bool replaced;
  };
  const Case cases[] = {
      {"read back the same", pread, true},
      {"a byte flipped past the first block",
       [&](int fd, char* into, size_t n, off_t at) {
         const ssize_t got = pread(fd, into, n, at);
         const off_t bad = (5 << 20) + 7;
         if (got > 0 && at <= bad && bad < at + got) into[bad - at] ^= 0x20;
         return got;
       },
       false},
      {"the end lost",
       [&](int fd, char* into, size_t n, off_t at) {
         return std::min<ssize_t>(pread(fd, into, n, at), std::max<off_t>(0, (9 << 20) - at));
       },
       false},
      {"unreadable",
       [](int, char*, size_t, off_t) {
         errno = EIO;
         return ssize_t{-1};
       },
       false},
      {"the source written meanwhile",
       [&](int fd, char* into, size_t n, off_t at) {
         if (at == 0) SetModifiedTime(dir / "CUSTOMER.BAK", {1, 0});
         return pread(fd, into, n, at);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteFile(dir / "CUSTOMER.BAK", source);
    WriteFile(driveA / "CUSTOMER.BAK", "the old copy");
    EXPECT_EQ(CopyReadBackThrough(session, c.readCopy, "CUSTOMER.BAK", "A:CUSTOMER.BAK"),
              c.replaced ? 0 : -1);
    EXPECT_EQ(ReadFile(driveA / "CUSTOMER.BAK"), c.replaced ? source : "the old copy");
    EXPECT_EQ(Entries(driveA.path()), 1u);
  }
}

// A copy of a few pieces is compared piece by piece while it is written, the rest once it is
// flushed: every byte is read back once, and a bad byte in any piece is found.
TEST_F(FileServices, ALargeCopyIsReadBackWholeWhileItIsWritten) {
  const size_t size = kTransferPiece * 2 + kTransferPiece / 2;
  const std::string source = Pattern(size);
  WriteFile(dir / "CUSTOMER.RAN", source);
  for (const off_t bad : {off_t{-1}, off_t{100}, static_cast<off_t>(size - 5)}) {
    SCOPED_TRACE(bad);
    WriteFile(driveA / "CUSTOMER.RAN", "the old copy");
    std::atomic<size_t> readBack = 0;  // the copy is read back by more than one thread
    const ReadAt corrupting = [&](int fd, char* into, size_t n, off_t at) {
      const ssize_t got = ::pread(fd, into, n, at);
      if (got > 0) readBack += static_cast<size_t>(got);
      if (got > 0 && at <= bad && bad < at + got) into[bad - at] ^= 1;
      return got;
    };
    EXPECT_EQ(CopyReadBackThrough(session, corrupting, "CUSTOMER.RAN", "A:CUSTOMER.RAN"),
              bad < 0 ? 0 : -1);
    EXPECT_EQ(ReadFile(driveA / "CUSTOMER.RAN") == source, bad < 0);
    if (bad < 0) {
      EXPECT_EQ(readBack, size);
    }
  }
}

// Where no thread can be started (no process left under the user's limit), the copy is
// compared all the same, after its flush, and a bad one still refused.
TEST_F(FileServices, WithoutThreadsACopyIsStillReadBack) {
  const std::string source = Pattern(kTransferPiece + 1000);
  WriteFile(dir / "CUSTOMER.RAN", source);
  fs::permissions(driveA.path(), fs::perms::all);
  fs::permissions(dir.path(), fs::perms::all);
  const std::string said = test::RunInChild(
      [&] {
        const rlimit none{0, 0};
        if (::setrlimit(RLIMIT_NPROC, &none) != 0) return std::string("no limit");
        const ReadAt flipping = [](int fd, char* into, size_t n, off_t at) {
          const ssize_t got = ::pread(fd, into, n, at);
          if (got > 0 && at == 0) into[0] ^= 1;
          return got;
        };
        return std::to_string(
                   CopyReadBackThrough(session, flipping, "CUSTOMER.RAN", "A:CUSTOMER.RAN")) +
               " " + std::to_string(CopyFile(PlacesOf(session), "CUSTOMER.RAN", "A:CUSTOMER.RAN"));
      },
      /*asNobody=*/true);
  EXPECT_EQ(said, "-1 0");
  EXPECT_EQ(ReadFile(driveA / "CUSTOMER.RAN"), source);
}

}  // namespace
}  // namespace tova
