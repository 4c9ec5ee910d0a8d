// The listing through a real print server: a private one, started for the test.
#include <gtest/gtest.h>
#include <unistd.h>

#include "app/default_listing.h"
#include "app/settings_list.h"
#include "platform/printer.h"
#include "platform/private_cups.h"
#include "support/test_session.h"

namespace tova {
namespace {

using std::chrono::milliseconds;

class RealSpooler : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::vector<std::string> missing = test::MissingCupsPrograms();
    if (!missing.empty()) {
      if (::geteuid() != 0) GTEST_SKIP() << "no print server here: " << missing.front();
      FAIL() << "missing " << missing.front()
             << ": install cups-daemon, cups-client and cups (.ci/run does)";
    }
    if (std::optional<std::string> failure = cups.Start()) FAIL() << *failure;
  }
  // A raw queue on a port of the test's own: the bytes arrive as lp was given them.
  void AddRawQueue(const std::string& name, int port) {
    const ChildResult r = cups.Admin(
        {"-p", name, "-E", "-v", "socket://127.0.0.1:" + std::to_string(port), "-m", "raw"});
    ASSERT_TRUE(r.ok()) << r.output;
  }
  test::PrivateCups cups;
};

TEST_F(RealSpooler, ListingReachesTheDefaultQueueUnchanged) {
  test::RawPort printerPort;  // listening before the job, or the server waits to retry
  AddRawQueue("tova", printerPort.port());
  ASSERT_TRUE(cups.Admin({"-d", "tova"}).ok());
  test::TestSession t;
  std::unique_ptr<Printer> spooler = MakePrinter(nullptr);
  t.session.printer = spooler.get();
  t.tc.Keys({test::key::Enter});
  PrintSettingsList(t.session);
  EXPECT_EQ(t.tc.sound.Count(test::SoundKind::kSystemBeep), 0) << "lp took the job";
  const std::optional<std::string> received = printerPort.Receive(milliseconds(30000));
  ASSERT_TRUE(received) << "nothing reached the printer\n" << cups.ErrorLog();
  EXPECT_EQ(*received, test::DefaultListing());
  EXPECT_TRUE(cups.WaitUntilIdle("tova", milliseconds(30000))) << cups.ErrorLog();
}

TEST_F(RealSpooler, WhatTheServerRefusesIsReportedInShort) {
  SpoolerPrinter spooler;
  EXPECT_EQ(spooler.Print("x\r\n"), "NO DEFAULT PRINTER");
  test::RawPort unused;
  AddRawQueue("shut", unused.port());
  ASSERT_TRUE(cups.Run("/usr/sbin/cupsreject", {"shut"}).ok());
  test::ScopedEnv env;
  env.Set("LPDEST", "shut");
  EXPECT_EQ(spooler.Print("x\r\n"), "PRINTER REFUSES JOBS");
  env.Set("LPDEST", "nosuch");
  EXPECT_EQ(spooler.Print("x\r\n"), "NO SUCH PRINTER");
}

}  // namespace
}  // namespace tova
