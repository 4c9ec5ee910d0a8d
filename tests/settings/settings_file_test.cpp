#include "settings/settings_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/child_run.h"
#include "support/size_limit.h"
#include "testkit/disk.h"
#include "testkit/temp_dir.h"

namespace tova {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// Splits at CR LF only, so a lone LF stays inside its line. Bytes after the last CR LF come back
// marked, which makes a comparison fail: "A\r\nB" gives "A" and "B<no CR LF>". A closing CR LF
// adds no empty entry, and no bytes give no lines.
std::vector<std::string> Lines(const std::string& bytes) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < bytes.size()) {
    size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(bytes.substr(start) + "<no CR LF>");
      break;
    }
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// The first of slotLines becomes slot 1. The count is free, so that a file can be too short or too
// long, and eol ends the version line as well.
std::string FileWithSlots(std::vector<std::string> slotLines, std::string eol = "\r\n") {
  std::string bytes = std::string(kVersionLine) + eol;
  for (const std::string& l : slotLines) bytes += l + eol;
  return bytes;
}

TEST(SettingsFile, DefaultsAreSavedByteForByte) {
  TempDir dir;
  Settings s;
  LoadSettings(test::Disk(), s, dir.path());
  EXPECT_FALSE(std::filesystem::exists(dir / "TOVA.CNF")) << "a load never creates the file";
  ASSERT_TRUE(SaveSettings(test::Disk(), s, dir.path()).ok());
  const std::string bytes = ReadFile(dir / "TOVA.CNF");
  std::vector<std::string> lines = Lines(bytes);
  ASSERT_EQ(lines.size(), 47u);
  EXPECT_EQ(lines[0], "TOVA FELDMARK 6.4");
  EXPECT_EQ(lines[1], "Sale Cat #1");
  EXPECT_EQ(lines[13], "0");
  EXPECT_EQ(lines[15], "|");
  EXPECT_EQ(lines[18], ".05");
  EXPECT_EQ(lines[29], "NO");
  EXPECT_EQ(lines[40], "TERMS: NET CASH - 30 DAYS");
  EXPECT_EQ(lines[46], "NO");
  EXPECT_EQ(bytes.substr(bytes.size() - 4), "NO\r\n") << "nothing follows the last line end";
  EXPECT_EQ(bytes, SettingsFileBytes(s));
}

TEST(SettingsFile, ValuesAreWrittenExactlyAsHeldAndHighBytesSurvive) {
  TempDir dir;
  Settings s;
  LoadDefaults(s);
  s[1] = "Padded     ";
  s[14] = "\xC4";
  s[15] = "\xB1";
  s[2] = "";
  ASSERT_TRUE(SaveSettings(test::Disk(), s, dir.path()).ok());
  std::vector<std::string> lines = Lines(ReadFile(dir / "TOVA.CNF"));
  EXPECT_EQ(lines[1], "Padded     ");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[14], "\xC4");
  Settings back;
  LoadSettings(test::Disk(), back, dir.path());
  EXPECT_EQ(back[1], "Padded") << "the load trims what the save wrote";
  EXPECT_EQ(back[14], "\xC4");
  EXPECT_EQ(back[15], "\xB1");
  EXPECT_EQ(back[2], "");
}

TEST(SettingsFile, WrongVersionLineDeletesTheFileAndLoadsDefaults) {
  for (std::string first : {"TOVA FELDMARK 6.4 ", "tova feldmark 6.4", "", "TOVA FELDMARK 6.3"}) {
    SCOPED_TRACE("first line '" + first + "'");
    TempDir dir;
    WriteFile(dir / "TOVA.CNF", first + "\r\nMine\r\n");
    Settings s;
    s[1] = "stale";
    LoadSettings(test::Disk(), s, dir.path());
    EXPECT_EQ(s[1], "Sale Cat #1");
    EXPECT_EQ(s[46], "NO");
    EXPECT_FALSE(std::filesystem::exists(dir / "TOVA.CNF"));
  }
}

TEST(SettingsFile, WrongVersionThatCannotBeDeletedStillEndsInDefaults) {
  TempDir dir;
  // A directory named like the file cannot be read as one: it counts as absent and stays.
  std::filesystem::create_directory(dir / "TOVA.CNF");
  Settings s;
  LoadSettings(test::Disk(), s, dir.path());
  EXPECT_EQ(s[1], "Sale Cat #1");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "TOVA.CNF"));
}

// Names that are not ordinary files count as absent, stay where they are, and are never
// waited on: a FIFO without a writer would block an ordinary open for ever (the alarm ends
// the test instead of hanging it).
TEST(SettingsFile, ANameThatIsNotAnOrdinaryFileCountsAsAbsent) {
  TempDir dir;
  const auto path = dir / "TOVA.CNF";
  struct Case {
    const char* what;
    std::function<void()> make;
  };
  const Case cases[] = {
      {"FIFO", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }},
      {"link to /dev/zero", [&] { std::filesystem::create_symlink("/dev/zero", path); }},
      {"link to a terminal", [&] { std::filesystem::create_symlink("/dev/tty", path); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.make();
    Settings s;
    s[1] = "stale";
    ::alarm(10);
    LoadSettings(test::Disk(), s, dir.path());
    ::alarm(0);
    EXPECT_EQ(s[1], "Sale Cat #1");
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(path)))
        << "not a settings file of another version: it is not deleted";
    std::filesystem::remove(path);
  }
}

// A read that fails says why, and whether a file stands there all the same: only that one
// keeps every writer off. /proc/self/mem is an ordinary file whose first bytes fail to read,
// as a failing disk's would, even for root.
TEST(SettingsFile, AFailedReadTellsItsErrorAndWhetherAFileIsThere) {
  TempDir dir;
  const auto path = dir / "TOVA.CNF";
  struct Case {
    const char* what;
    std::function<void()> make;
    int error;
    bool unreadable;
  };
  const Case cases[] = {
      {"no file", [] {}, ENOENT, false},
      {"directory", [&] { std::filesystem::create_directory(path); }, EISDIR, false},
      {"FIFO", [&] { ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0); }, EINVAL, false},
      {"failing read", [&] { std::filesystem::create_symlink("/proc/self/mem", path); }, EIO, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.make();
    const SettingsFileLines file = ReadSettingsLines(test::Disk(), dir.path());
    EXPECT_FALSE(file.present());
    EXPECT_EQ(file.failure.error, c.error);
    EXPECT_EQ(file.unreadable, c.unreadable);
    Settings s;
    LoadDefaults(s);
    if (c.unreadable) {
      EXPECT_EQ(SaveSettings(test::Disk(), s, dir.path()).error, c.error) << "no save replaces it";
    }
    std::filesystem::remove(path);
  }
}

// Long hand-written values load whole; an enormous file is read only to the bound.
TEST(SettingsFile, LongValuesLoadWholeAndAHugeFileIsReadOnlyToTheBound) {
  TempDir dir;
  std::vector<std::string> slots;
  for (int k = 1; k <= 46; ++k) slots.push_back(std::string(950, static_cast<char>('A' + k % 26)));
  WriteFile(dir / "TOVA.CNF", FileWithSlots(slots));
  Settings s;
  LoadSettings(test::Disk(), s, dir.path());
  EXPECT_EQ(s[1], slots[0]);
  EXPECT_EQ(s[46], slots[45]);

  // A version line followed by a sparse 8 GiB without a line end.
  WriteFile(dir / "TOVA.CNF", std::string(kVersionLine) + "\r\nx");
  std::filesystem::resize_file(dir / "TOVA.CNF", 8ull << 30);
  LoadSettings(test::Disk(), s, dir.path());
  EXPECT_EQ(s[1].substr(0, 1), "x");
  EXPECT_LE(s[1].size(), 1u << 20);
  EXPECT_EQ(s[2], "Sale Cat #2");
}

TEST(SettingsFile, LoadTrimsOnlyBlanks) {
  TempDir dir;
  WriteFile(dir / "TOVA.CNF", FileWithSlots({"   Word   ", "      ", "\tTab\t ", " a b "}));
  Settings s;
  LoadSettings(test::Disk(), s, dir.path());
  EXPECT_EQ(s[1], "Word");
  EXPECT_EQ(s[2], "");
  EXPECT_EQ(s[3], "\tTab\t");
  EXPECT_EQ(s[4], "a b");
}

TEST(SettingsFile, ShortFileKeepsDefaultsForMissingSlotsAndLfAloneIsAccepted) {
  TempDir dir;
  WriteFile(dir / "TOVA.CNF", FileWithSlots({"One", "Two"}, "\n"));
  Settings s;
  LoadSettings(test::Disk(), s, dir.path());
  EXPECT_EQ(s[1], "One");
  EXPECT_EQ(s[2], "Two");
  EXPECT_EQ(s[3], "Sale Cat #3");
  EXPECT_EQ(s[46], "NO");
}

TEST(SettingsFile, LinesAfterTheLastSlotAreIgnoredAndGoneAfterSave) {
  TempDir dir;
  std::vector<std::string> slots;
  for (int k = 1; k <= 59; ++k) slots.push_back("v" + std::to_string(k));
  WriteFile(dir / "TOVA.CNF", FileWithSlots(slots));
  Settings s;
  LoadSettings(test::Disk(), s, dir.path());
  EXPECT_EQ(s[46], "v46");
  ASSERT_TRUE(SaveSettings(test::Disk(), s, dir.path()).ok());
  EXPECT_EQ(Lines(ReadFile(dir / "TOVA.CNF")).size(), 47u);
}

TEST(SettingsFile, ResetDeletesTheFileAndIgnoresItsAbsence) {
  TempDir dir;
  Settings s;
  LoadDefaults(s);
  s[1] = "Changed";
  ASSERT_TRUE(SaveSettings(test::Disk(), s, dir.path()).ok());
  ResetSettings(test::Disk(), dir.path());
  EXPECT_FALSE(std::filesystem::exists(dir / "TOVA.CNF"));
  ResetSettings(test::Disk(), dir.path());
  LoadSettings(test::Disk(), s, dir.path());
  EXPECT_EQ(s[1], "Sale Cat #1");
}

// Files left in dir besides TOVA.CNF: a failed save must not leave its temporary behind.
size_t FileCount(const TempDir& dir) {
  // TOVA.CNF is counted too, so 1 means nothing else is left. Subdirectories count as one entry
  // each and are not entered.
  size_t n = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.path())) ++n;
  return n;
}

// The limit's signal at its default action, as in the real program: the save fails with
// EFBIG instead of ending the process, and the signal's action is back afterwards.
TEST(SettingsFile, SaveBeyondTheFileSizeLimitKeepsTheOldFileAndReportsIt) {
  TempDir dir;
  const std::string old = FileWithSlots({"Old"});
  WriteFile(dir / "TOVA.CNF", old);
  Settings s;
  LoadDefaults(s);
  Status result;
  {
    test::SizeLimit limit(100, /*ignoreSignal=*/false);
    result = SaveSettings(test::Disk(), s, dir.path());
    struct sigaction now {};
    sigaction(SIGXFSZ, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
  }
  EXPECT_FALSE(result.ok());
  EXPECT_EQ(result.error, EFBIG) << "only the write meets the limit";
  EXPECT_EQ(ReadFile(dir / "TOVA.CNF"), old);
  EXPECT_EQ(FileCount(dir), 1u) << "the temporary file is removed";
}

TEST(SettingsFile, SaveThatCannotReplaceTheFileReportsIt) {
  TempDir dir;
  std::filesystem::create_directory(dir / "TOVA.CNF");
  WriteFile(dir / "TOVA.CNF" / "keep", "x");
  Settings s;
  LoadDefaults(s);
  Status result = SaveSettings(test::Disk(), s, dir.path());
  EXPECT_FALSE(result.ok());
  EXPECT_EQ(result.error, EISDIR) << "the new file was written, and the rename refused";
  EXPECT_EQ(ReadFile(dir / "TOVA.CNF" / "keep"), "x");
  EXPECT_EQ(FileCount(dir), 1u);
}

// Write-protected, a file of this version or another is neither deleted by a load nor replaced
// by a save: the screens start with the defaults over one of another version.
TEST(SettingsFile, AWriteProtectedFileIsNotReplaced) {
  for (const std::string& old :
       {FileWithSlots({"Old"}), std::string("TOVA FELDMARK 7.0\r\nNew\r\n")}) {
    SCOPED_TRACE(old.substr(0, 17));
    TempDir dir;
    WriteFile(dir / "TOVA.CNF", old);
    std::filesystem::permissions(dir / "TOVA.CNF", std::filesystem::perms::owner_read |
                                                       std::filesystem::perms::group_read |
                                                       std::filesystem::perms::others_read);
    Settings s;
    s[1] = "stale";
    LoadSettings(test::Disk(), s, dir.path());
    EXPECT_EQ(s[1], old.starts_with(kVersionLine) ? "Old" : "Sale Cat #1");
    EXPECT_EQ(ReadFile(dir / "TOVA.CNF"), old);
    LoadDefaults(s);
    Status result = SaveSettings(test::Disk(), s, dir.path());
    EXPECT_EQ(result.error, EACCES);
    EXPECT_EQ(ReadFile(dir / "TOVA.CNF"), old);
    EXPECT_EQ(FileCount(dir), 1u);
  }
}

// A file anyone may write, of another owner, in a sticky directory: the rename over it is
// refused, so it is rewritten in place, keeping its owner.
TEST(SettingsFile, AFileOfAnotherOwnerInAStickyDirectoryIsSavedInPlace) {
  if (::geteuid() != 0) GTEST_SKIP() << "a file of another owner needs root to make";
  TempDir dir;
  WriteFile(dir / "TOVA.CNF", FileWithSlots({"Old"}));
  ::chmod((dir / "TOVA.CNF").c_str(), 0666);
  ::chmod(dir.path().c_str(), 01777);
  const std::string said = test::RunInChild(
      [&] {
        Settings s;
        LoadSettings(test::Disk(), s, dir.path());
        s[1] = "Theirs";
        return std::to_string(SaveSettings(test::Disk(), s, dir.path()).error);
      },
      /*asNobody=*/true);
  EXPECT_EQ(said, "0");
  Settings loaded;
  LoadSettings(test::Disk(), loaded, dir.path());
  EXPECT_EQ(loaded[1], "Theirs");
  struct stat st {};
  ASSERT_EQ(::stat((dir / "TOVA.CNF").c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 0u);
  EXPECT_EQ(FileCount(dir), 1u) << "no temporary file is left";
}

TEST(SettingsFile, SaveIntoAMissingDirectoryReportsIt) {
  TempDir dir;
  Settings s;
  LoadDefaults(s);
  Status result = SaveSettings(test::Disk(), s, dir / "gone");
  EXPECT_FALSE(result.ok());
  EXPECT_EQ(result.error, ENOENT);
}

}  // namespace
}  // namespace tova
