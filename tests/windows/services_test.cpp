// The printer, the lister, the drives, the sound and the console hold on Windows.
#include <gtest/gtest.h>
#include <windows.h>

#include "datafiles/file_services.h"
#include "status/error_code.h"
#include "testkit/temp_dir.h"
#include "windows/console_hold.h"
#include "windows/windows_drives.h"
#include "windows/windows_file_system.h"
#include "windows/windows_lister.h"
#include "windows/windows_printer.h"
#include "windows/windows_sound.h"

namespace tova {
namespace {

using test::ReadFile;
using test::TempDir;

TEST(WindowsPrinter, AFileGetsTheBytesAsTheyStandAndListingsPileUp) {
  TempDir dir;
  const auto out = dir / "printer.out";
  std::unique_ptr<Printer> printer = MakePrinter(out.c_str());
  const std::string bytes("\xc9\xcd\xbb\r\nA\x00\xff\r\n", 10);
  ASSERT_TRUE(printer->Send(bytes).ok());
  ASSERT_TRUE(printer->Send("more").ok());
  EXPECT_EQ(ReadFile(out), bytes + "more");
}

TEST(WindowsPrinter, APrinterOrDeviceThatIsNotThereFails) {
  TempDir dir;
  // A folder that is not there: no file can be made.
  EXPECT_EQ(MakePrinter((dir / "none" / "p.out").c_str())->Send("x").error, err::kNoEntry);
  // A named printer the spooler does not know.
  EXPECT_FALSE(SpoolerPrinter(L"No Such Printer 26").Send("x").ok());
}

TEST(WindowsLister, TheListingIsTheProgramsOwnFromTheDirectoryCalls) {
  TempDir dir;
  test::WriteFile(dir / "CUSTOMER.RAN", std::string(1500, 'x'));
  std::filesystem::create_directory(dir / "OLD");
  std::string listing;
  WindowsDirectoryLister lister;
  ASSERT_TRUE(lister.List(dir.path(), [&](std::string_view s) { listing += s; }).ok());
  EXPECT_NE(listing.find("<DIR>          OLD\n"), std::string::npos) << listing;
  EXPECT_NE(listing.find("1,500 CUSTOMER.RAN\n"), std::string::npos) << listing;
  EXPECT_NE(listing.find("1 File(s)          1,500 bytes\n"), std::string::npos) << listing;
  EXPECT_EQ(lister.List(dir / "gone", [](std::string_view) {}).error, err::kNoEntry);
}

TEST(WindowsDrives, AAndBAreTheRealDrivesUnlessTheEnvironmentSaysOtherwise) {
  DriveMap plain = WindowsDriveMap([](const char*) -> const char* { return nullptr; });
  EXPECT_EQ(plain.directories.at('A'), "A:\\");
  EXPECT_EQ(plain.directories.at('B'), "B:\\");
  DriveMap set = WindowsDriveMap([](const char* name) -> const char* {
    return std::string_view(name) == "TOVA_DRIVE_A" ? "D:\\backup" : nullptr;
  });
  EXPECT_EQ(set.directories.at('A'), "D:\\backup");
  EXPECT_EQ(set.directories.at('B'), "B:\\");
}

// The test run's drive A: is a scratch folder (scripts/wine-run): the real letter is listed;
// there is no drive Q:.
TEST(WindowsDrives, TheRealDriveAListsADriveThatIsNotThereIsNoDevice) {
  std::string listing;
  WindowsDirectoryLister lister;
  ASSERT_TRUE(lister.List("A:\\", [&](std::string_view s) { listing += s; }).ok());
  EXPECT_EQ(listing.rfind(" Directory of A:\\\n", 0), 0u) << listing;
  EXPECT_EQ(lister.List("Q:\\", [](std::string_view) {}).error, err::kNoDevice);
}

// The drive states the backup screens tell apart, on the real letters: A: is the test run's
// scratch folder, Q: no drive at all.
TEST(WindowsDrives, TheRealLettersGiveTheStatesOfThePC) {
  WindowsFileSystem files;
  const std::filesystem::path work = ".";
  DriveMap drives = WindowsDriveMap([](const char*) -> const char* { return nullptr; });
  drives.directories['Q'] = "Q:\\";
  const DataPlaces places{files, work, drives};
  EXPECT_EQ(DriveStatus(places, "A:"), 0);
  EXPECT_EQ(DriveStatus(places, "Q:"), 3);
}

TEST(WindowsSound, ATimedToneTakesItsTimeEvenWithoutASpeaker) {
  WindowsSound sound;
  const ULONGLONG start = GetTickCount64();
  sound.Tone(440, 2);  // 110 ms
  sound.Tone(0, 1);    // a pause of 55 ms
  EXPECT_GE(GetTickCount64() - start, 160u);
}

TEST(ConsoleHold, WithoutAConsoleNothingIsTakenAndTheReasonIsSaid) {
  // ctest runs the tests with pipes for their standard streams.
  try {
    ConsoleHold hold;
    FAIL() << "a console was held without one";
  } catch (const ConsoleGone& e) {
    EXPECT_STREQ(e.what(), "standard input and output must be a console");
  }
}

}  // namespace
}  // namespace tova
