/*
 * Sends listings to real files, FIFOs and devices, and to a script that takes the place of lp, and
 * checks both the bytes that arrive and the short reason given on failure. Reason turns the status
 * of Send into that text, or into nullopt on success. The FIFO tests open the reading end before
 * they send, because a FIFO without a reader counts as a printer that is not ready. The last tests
 * go through PrintSettingsList, so that they also cover the message on the screen and the beep.
 */
#include "platform/printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/default_listing.h"
#include "app/settings_list.h"
#include "platform/scoped_env.h"
#include "support/print_failure.h"
#include "support/screen_matchers.h"
#include "support/test_session.h"

namespace tova {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::Reason;
using test::TempDir;
using test::WriteFile;

// Bytes above 127, CR LF pairs and a form feed: a change of character set or line ends on the way
// would show.
constexpr std::string_view kListing = "LINE ONE\r\n\xC4\xB1\xDB\xF0\r\n\f\r\n";

TEST(FilePrinter, NewFileIsCreatedAndListingsAccumulate) {
  TempDir dir;
  FilePrinter printer(dir / "listing.prn");
  EXPECT_EQ(Reason(printer.Send(kListing)), std::nullopt);
  EXPECT_EQ(Reason(printer.Send("SECOND\r\n")), std::nullopt);
  EXPECT_EQ(ReadFile(dir / "listing.prn"), std::string(kListing) + "SECOND\r\n");
}

TEST(FilePrinter, ExistingFileIsAppendedTo) {
  TempDir dir;
  WriteFile(dir / "spool", "EARLIER\r\n");
  EXPECT_EQ(Reason(FilePrinter(dir / "spool").Send(kListing)), std::nullopt);
  EXPECT_EQ(ReadFile(dir / "spool"), "EARLIER\r\n" + std::string(kListing));
}

TEST(FilePrinter, DeviceIsWrittenWithoutCreatingAnything) {
  EXPECT_EQ(Reason(FilePrinter("/dev/null").Send(kListing)), std::nullopt);
  TempDir dir;
  const fs::path fifo = dir / "port";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // Opened without blocking, as a plain open for reading would wait here for a writer. The listing
  // is short enough to stay in the pipe until it is read below.
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  EXPECT_EQ(Reason(FilePrinter(fifo).Send(kListing)), std::nullopt);
  std::string got(64, '\0');
  // A failed read gives -1, which as a size would be enormous; it becomes an empty string and the
  // comparison fails instead.
  got.resize(static_cast<size_t>(std::max<ssize_t>(0, ::read(reader, got.data(), got.size()))));
  ::close(reader);
  EXPECT_EQ(got, kListing);
}

// A device that takes the bytes in small bites, with pauses: every byte arrives, in order.
TEST(FilePrinter, SlowDeviceGetsEveryByteThroughShortWrites) {
  TempDir dir;
  const fs::path fifo = dir / "slow";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // One MiB is more than the pipe holds, so Send has to wait for the reader many times.
  std::string big(1 << 20, '\0');
  // The pattern repeats only after 251 bytes, a prime, so a block that is lost, doubled or out of
  // place does not match by chance.
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7 % 251);
  std::string got;
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  // Until some writer has the FIFO open, read returns 0, and the loop below would take that for
  // the end.
  const int holder = ::open(fifo.c_str(), O_WRONLY);  // no end of input before the printer's
  ASSERT_GE(holder, 0);
  // The thread first clears O_NONBLOCK, so that its reads wait for bytes instead of failing while
  // the pipe is empty.
  std::thread slowReader([&] {
    ::fcntl(reader, F_SETFL, 0);
    char bite[1000];
    for (ssize_t n; (n = ::read(reader, bite, sizeof bite)) != 0;) {
      if (n > 0) got.append(bite, static_cast<size_t>(n));
      // Pauses only just after each 100,000 bytes; one after every bite of 1000 would add more
      // than five seconds.
      if (got.size() % 100000 < 1000) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  });
  EXPECT_EQ(Reason(FilePrinter(fifo).Send(big)), std::nullopt);
  ::close(holder);
  // The holder must be closed before this: while it is open, read never returns 0 and the join
  // would wait for ever.
  slowReader.join();
  ::close(reader);
  // Not EXPECT_EQ, which would print a megabyte of bytes on failure.
  EXPECT_TRUE(got == big) << got.size() << " bytes of " << big.size();
}

TEST(FilePrinter, DeviceThatStopsTakingBytesIsNotReady) {
  TempDir dir;
  const fs::path fifo = dir / "offline";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);  // there, but never reads
  ASSERT_GE(reader, 0);
  const std::string more(1 << 20, 'x');  // more than the pipe holds
  // The pipe fills and stays full, so Send must give up once the 200 ms it is given here have
  // passed.
  EXPECT_EQ(Reason(FilePrinter(fifo, std::chrono::milliseconds(200)).Send(more)),
            "PRINTER NOT READY");
  ::close(reader);
}

TEST(FilePrinter, FailuresGiveAShortReasonAndCreateNothing) {
  TempDir dir;
  fs::create_directory(dir / "folder");
  fs::create_symlink(dir / "nowhere" / "lp0", dir / "dangling");
  // The directory of this link's target exists, so an open that may create files would make
  // "absent" through the link.
  fs::create_symlink(dir / "absent", dir / "dangling-here");
  ASSERT_EQ(::mkfifo((dir / "unread").c_str(), 0600), 0);
  // /dev/full opens like other devices and fails every write for lack of space, so no disk has to
  // be filled. A name of 300 characters is over the usual limit of 255 bytes.
  const struct {
    fs::path path;
    std::string reason;
  } cases[] = {
      {dir / "missing" / "listing.prn", "PRINTER NOT FOUND"},
      {dir / "folder", "NAME IS A DIRECTORY"},
      {"/dev/tova-no-such-printer", "PRINTER NOT FOUND"},
      {dir / "dangling", "PRINTER NOT FOUND"},
      {dir / "dangling-here", "PRINTER NOT FOUND"},
      {dir / "unread", "PRINTER NOT READY"},  // a FIFO nobody reads: no wait for ever
      {"/dev/full", "DISK FULL"},
      {dir / std::string(300, 'p'), "NAME TOO LONG"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(Reason(FilePrinter(c.path).Send(kListing)), c.reason);
  }
  // symlink_status does not follow links, so a dangling link left under this name would be noticed
  // too.
  EXPECT_FALSE(fs::exists(fs::symlink_status("/dev/tova-no-such-printer")));
  EXPECT_FALSE(fs::exists(dir / "absent")) << "a dangling link is not followed to a new file";
}

TEST(FilePrinter, UnknownErrorStillNamesTheError) {
  // EXDEV stands for the errors without wording of their own; their number is what the user gets
  // to see.
  EXPECT_EQ(PrinterFailureReason(Status{EXDEV}), "ERROR " + std::to_string(EXDEV));
}

TEST(MakePrinter, ANamedPathIsAFileOtherwiseTheSpooler) {
  EXPECT_NE(dynamic_cast<FilePrinter*>(MakePrinter("/dev/usb/lp0").get()), nullptr);
  EXPECT_NE(dynamic_cast<SpoolerPrinter*>(MakePrinter(nullptr).get()), nullptr);
  // A variable that is set but empty counts as unset, not as a file with an empty name.
  EXPECT_NE(dynamic_cast<SpoolerPrinter*>(MakePrinter("").get()), nullptr);
}

// A stand-in for lp on a PATH of the test's own: it keeps its arguments, its input and its
// locale, says what a spooler says, and ends with the status it is given.
class FakeSpooler : public ::testing::Test {
 protected:
  void Install(std::string_view errors, int status) {
    fs::create_directories(bin());
    const fs::path script = bin() / "lp";
    // The text for errors lands between single quotes in the script, so it must not contain one
    // itself. cat is called by its full path because PATH holds nothing but the test's bin.
    WriteFile(script,
              "#!/bin/sh\n"
              "printf '%s\\n' \"$@\" > " +
                  (dir / "args").string() +
                  "\n"
                  "/bin/cat > " +
                  (dir / "input").string() +
                  "\n"
                  "printf '%s' \"$LC_ALL\" > " +
                  (dir / "locale").string() +
                  "\n"
                  "echo 'request id is fake-1 (1 file(s))'\n"
                  "echo '" +
                  std::string(errors) +
                  "' >&2\n"
                  "exit " +
                  std::to_string(status) + "\n");
    // Without the execute permission lp could not be started at all.
    fs::permissions(script, fs::perms::owner_all);
  }
  fs::path bin() const { return dir / "bin"; }
  // PATH is replaced, not extended, so a real lp on the machine is never reached. The directory
  // starts out empty: a test that does not call Install has no lp. The German locale is there to
  // be overridden.
  void SetUp() override {
    fs::create_directories(bin());
    env.Set("PATH", bin().string());
    env.Set("LC_ALL", "de_DE.UTF-8");
  }
  TempDir dir;
  test::ScopedEnv env;
};

TEST_F(FakeSpooler, ListingGoesToLpRawOnItsStandardInput) {
  Install("", 0);
  EXPECT_EQ(Reason(SpoolerPrinter().Send(kListing)), std::nullopt);
  // The script writes one argument per line, so these are two arguments, with no file name after
  // them.
  EXPECT_EQ(ReadFile(dir / "args"), "-o\nraw\n");
  EXPECT_EQ(ReadFile(dir / "input"), kListing);
  EXPECT_EQ(ReadFile(dir / "locale"), "C") << "lp speaks untranslated, so its words can be read";
}

TEST_F(FakeSpooler, WhatLpRefusesIsReportedInShort) {
  // The first three share exit status 1 and differ only in lp's words. The last says nothing
  // known, so its status, 4, is what gets reported.
  const struct {
    std::string says;
    int status;
    std::string reason;
  } cases[] = {
      {"lp: Error - No default destination.", 1, "NO DEFAULT PRINTER"},
      {"lp: Error - The printer or class does not exist.", 1, "NO SUCH PRINTER"},
      {"lp: Destination \"q\" is not accepting jobs.", 1, "PRINTER REFUSES JOBS"},
      {"lp: something new", 4, "SPOOLER ERROR 4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.says);
    // Writes the script anew for each case, in the place of the one before.
    Install(c.says, c.status);
    EXPECT_EQ(Reason(SpoolerPrinter().Send(kListing)), c.reason);
  }
}

TEST_F(FakeSpooler, MissingOrCrashingLpIsReported) {
  // Nothing is installed yet, so this is the case without any lp.
  EXPECT_EQ(Reason(SpoolerPrinter().Send(kListing)), "NO PRINT SPOOLER");
  // The shell kills itself, so lp ends by a signal and there is no exit status to report.
  WriteFile(bin() / "lp", "#!/bin/sh\nkill -9 $$\n");
  fs::permissions(bin() / "lp", fs::perms::owner_all);
  EXPECT_EQ(Reason(SpoolerPrinter().Send(kListing)), "SPOOLER FAILED");
}

// The whole way from the letter's function to the bytes on a real file, and the message when
// the path cannot take them.
class ListingOnAPath : public ::testing::Test, public test::TestSession {
 protected:
  // The session gets a plain pointer, so the printer is kept in the fixture, where it outlives the
  // call.
  void PrintTo(const fs::path& path) {
    printer = std::make_unique<FilePrinter>(path);
    session.printer = printer.get();
    PrintSettingsList(session);
  }
  std::unique_ptr<Printer> printer;
};

TEST_F(ListingOnAPath, FileReceivesTheListingByteForByte) {
  // Keys are queued before PrintTo, which returns only when the listing is done.
  tc.Keys({test::key::Enter});
  PrintTo(dir / "LISTING.PRN");
  EXPECT_EQ(ReadFile(dir / "LISTING.PRN"), test::DefaultListing());
  EXPECT_EQ(tc.sound.Count(test::SoundKind::kSystemBeep), 0);
}

TEST_F(ListingOnAPath, UnwritablePathIsReportedOnScreen) {
  // Asked for before the listing runs and looked at afterwards: the screen is caught when the
  // message shows.
  const Screen& shown = moments.Shot(test::ShowsText(20, 21, " LIST NOT PRINTED"));
  // One Enter more than for a listing that succeeds.
  tc.Keys({test::key::Enter, test::key::Enter});
  PrintTo(dir / "no-such-dir" / "LISTING.PRN");
  EXPECT_TRUE(test::TextAt(shown, 20, 21, " LIST NOT PRINTED - PRINTER NOT FOUND ", 15));
  EXPECT_EQ(tc.sound.Count(test::SoundKind::kSystemBeep), 1);
  // The failure must not create the directory that was missing.
  EXPECT_FALSE(fs::exists(dir / "no-such-dir"));
}

}  // namespace
}  // namespace tova
