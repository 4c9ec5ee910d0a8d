/*
 * Starts real child programs through StartAndWait and checks the arguments they receive and the
 * status that comes back; the last test only splits command lines with MainCommandOf.
 * ArgumentsSeen has a child write its arguments to a file in the test's temporary folder and reads
 * that file, which relies on StartAndWait returning after the child has ended.
 */
#include "windows/process_start.h"

#include <gtest/gtest.h>

#include "testkit/temp_dir.h"
#include "windows/wide_text.h"

namespace tova {
namespace {

using test::ReadFile;
using test::TempDir;

// The child writes what it was given to out; its status is 7.
std::string ArgumentsSeen(const std::vector<std::wstring>& arguments, const TempDir& dir) {
  // The path of out comes first and the child does not write it, so the file holds the given
  // arguments alone.
  std::vector<std::wstring> command = {Widen(TOVA_PRINT_ARGS), (dir / "out").wstring()};
  command.insert(command.end(), arguments.begin(), arguments.end());
  unsigned long status = 0;
  EXPECT_TRUE(StartAndWait(command, status).ok());
  EXPECT_EQ(status, 7u);
  return ReadFile(dir / "out");
}

TEST(ProcessStart, EveryArgumentReachesTheChildAsItWasAndItsStatusComesBack) {
  TempDir dir;
  // The empty argument shows as an empty line of its own, and the accented letter comes back as
  // the two UTF-8 bytes c3 a9.
  EXPECT_EQ(ArgumentsSeen({L"plain", L"two words", L"say \"hi\"", L"C:\\trailing\\", L"", L"a\\\"b",
                           L"caf\u00e9 \u2551"},
                          dir),
            "plain\ntwo words\nsay \"hi\"\nC:\\trailing\\\n\na\\\"b\ncaf\xc3\xa9 \xe2\x95\x91\n");
}

TEST(ProcessStart, AProgramInAFolderWithBlanksStartsAndAMissingOneIsReported) {
  TempDir dir;
  const auto folder = dir / "with blanks";
  std::filesystem::create_directory(folder);
  std::filesystem::copy_file(Widen(TOVA_PRINT_ARGS), folder / "child.exe");
  unsigned long status = 0;
  ASSERT_TRUE(
      StartAndWait({(folder / "child.exe").wstring(), (dir / "out").wstring(), L"x"}, status).ok());
  EXPECT_EQ(status, 7u);
  EXPECT_EQ(ReadFile(dir / "out"), "x\n");
  EXPECT_FALSE(StartAndWait({(dir / "NOTHERE.EXE").wstring()}, status).ok());
}

TEST(ProcessStart, ABatchFileRunsThroughTheCommandInterpreterWithItsStatus) {
  TempDir dir;
  test::WriteFile(dir / "main.bat", "@exit /b 5\r\n");
  unsigned long status = 0;
  ASSERT_TRUE(StartAndWait({(dir / "main.bat").wstring()}, status).ok());
  EXPECT_EQ(status, 5u);
}

TEST(ProcessStart, TheMainCommandIsReadAsAWindowsCommandLine) {
  // No command line and a blank one both give the bare program name, so the list is not empty.
  EXPECT_EQ(MainCommandOf(nullptr), std::vector<std::wstring>{L"TOVA.EXE"});
  EXPECT_EQ(MainCommandOf(L"  "), std::vector<std::wstring>{L"TOVA.EXE"});
  EXPECT_EQ(MainCommandOf(L"\"C:\\Program Files\\TOVA\\TOVA.EXE\" /fast"),
            (std::vector<std::wstring>{L"C:\\Program Files\\TOVA\\TOVA.EXE", L"/fast"}));
}

}  // namespace
}  // namespace tova
