// The listing through a real print server: a private one, started for the test.
#include <gtest/gtest.h>
#include <unistd.h>

#include "app/default_listing.h"
#include "app/settings_list.h"
#include "platform/printer.h"
#include "platform/private_cups.h"
#include "support/print_failure.h"
#include "support/test_session.h"

namespace tova {
namespace {

using test::Reason;

using std::chrono::milliseconds;
// Bounds each wait, for the bytes at the port and for the queue to go idle, at 30 seconds.
constexpr milliseconds kPatience(30000);

class RealSpooler : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::vector<std::string> missing = test::MissingCupsPrograms();
    // Skips only for an ordinary user on a machine without cupsd. As root, or with cupsd there, a
    // missing program fails the test instead, so a half-installed print server is not passed over.
    if (!missing.empty() && ::geteuid() != 0 && ::access("/usr/sbin/cupsd", X_OK) != 0)
      GTEST_SKIP() << "no print server on this machine";
    ASSERT_TRUE(missing.empty()) << "missing " << missing.front()
                                 << ": install cups-daemon, cups-client and cups (.ci/run does)";
    if (std::optional<std::string> failure = cups.Start()) FAIL() << *failure;
  }
  // L's function with the printer main() makes when TOVA_PRINTER is not set.
  void PrintListingAndExpectIt(test::RawPort& port, const std::string& queue) {
    test::TestSession t;
    std::unique_ptr<Printer> spooler = MakePrinter(nullptr);
    t.session.printer = spooler.get();
    t.tc.Keys({test::key::Enter});
    PrintSettingsList(t.session);
    // Checked before waiting on the port, so that a refused job fails at once and not after the
    // whole of kPatience.
    ASSERT_EQ(t.tc.sound.Count(test::SoundKind::kSystemBeep), 0)
        << "lp refused the job: " << t.session.screen().Text(20);
    const std::optional<std::string> received = port.Receive(kPatience);
    ASSERT_TRUE(received) << "nothing reached the printer\n" << cups.ErrorLog();
    EXPECT_EQ(*received, test::DefaultListing());
    EXPECT_TRUE(cups.WaitUntilIdle(queue, kPatience)) << cups.ErrorLog();
  }
  // A fixture member, so the server outlives the ports and environment changes that the tests hold
  // as locals.
  test::PrivateCups cups;
};

TEST_F(RealSpooler, ListingReachesTheDefaultQueueUnchanged) {
  test::RawPort printerPort;  // listening before the job, or the server waits to retry
  const ChildResult added = cups.AddRawQueue("tova", printerPort.port());
  ASSERT_TRUE(added.ok()) << added.output;
  ASSERT_TRUE(cups.Admin({"-d", "tova"}).ok());
  PrintListingAndExpectIt(printerPort, "tova");
}

TEST_F(RealSpooler, QueueNamedByLpdestWithADriverTakesTheListingAsRaw) {
  test::RawPort printerPort;
  const ChildResult added = cups.AddDriverQueue("office", printerPort.port());
  ASSERT_TRUE(added.ok()) << added.output;
  test::ScopedEnv env;
  // No default queue is set here, so the job can find its way to this one only through LPDEST.
  env.Set("LPDEST", "office");
  PrintListingAndExpectIt(printerPort, "office");
}

TEST_F(RealSpooler, WhatTheServerRefusesIsReportedInShort) {
  SpoolerPrinter spooler;
  // Has to come first, while the server has no queue and the test has not yet set LPDEST.
  EXPECT_EQ(Reason(spooler.Send("x\r\n")), "NO DEFAULT PRINTER");
  test::RawPort unused;
  ASSERT_TRUE(cups.AddRawQueue("shut", unused.port()).ok());
  // The queue stays in place but takes no new jobs, which keeps this case apart from the unknown
  // name below.
  ASSERT_TRUE(cups.Run("/usr/sbin/cupsreject", {"shut"}).ok());
  test::ScopedEnv env;
  env.Set("LPDEST", "shut");
  EXPECT_EQ(Reason(spooler.Send("x\r\n")), "PRINTER REFUSES JOBS");
  // The same SpoolerPrinter is used for all three sends, so a destination remembered from an
  // earlier one would give the wrong reason here.
  env.Set("LPDEST", "nosuch");
  EXPECT_EQ(Reason(spooler.Send("x\r\n")), "NO SUCH PRINTER");
}

}  // namespace
}  // namespace tova
