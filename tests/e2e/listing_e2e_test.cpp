// The settings listing from the real program, through lp, to a private print server's queue.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

#include "app/default_listing.h"
#include "e2e/tmux_session.h"
#include "platform/private_cups.h"
#include "testkit/temp_dir.h"

namespace tova::test {
namespace {

using std::chrono::milliseconds;

// Runs the program in a terminal against a private print server whose raw queue delivers to a port
// the test reads, then compares the bytes received with DefaultListing(). The server and its
// default queue must be ready before the program starts.
TEST(ListingEndToEnd, LPrintsTheDefaultsThroughTheSpoolerByteForByte) {
  const std::vector<std::string> missing = MissingCupsPrograms();
  // Only an ordinary user may skip; for root, missing programs fail the test.
  if (!missing.empty() && ::geteuid() != 0) GTEST_SKIP() << "no print server on this machine";
  ASSERT_TRUE(missing.empty()) << "missing " << missing.front();
  PrivateCups cups;
  if (std::optional<std::string> failure = cups.Start()) FAIL() << *failure;
  RawPort printerPort;
  ASSERT_TRUE(cups.AddRawQueue("desk", printerPort.port()).ok());
  ASSERT_TRUE(cups.Admin({"-d", "desk"}).ok());

  TempDir work;
  TmuxSession::Options options;
  options.workDir = work.path();
  // Both variables must be set by now, since a null from getenv cannot be appended to a string.
  for (const char* name : {"CUPS_SERVER", "CUPS_SERVERROOT"})
    options.env.push_back(std::string(name) + "=" + std::getenv(name));
  TmuxSession t({TOVA_BINARY_DIR "/tovacfg"}, options);
  ASSERT_TRUE(t.WaitFor("Enter '1st LETTER' Of Your Selection:"));
  t.Text("l");
  ASSERT_TRUE(t.WaitFor("HIT 'ENTER' WHEN YOUR PRINTER IS READY TO GO..."));
  t.Keys({"Enter"});

  const std::optional<std::string> received = printerPort.Receive(milliseconds(30000));
  ASSERT_TRUE(received) << "nothing reached the printer\n" << cups.ErrorLog() << t.Row(20);
  EXPECT_EQ(*received, DefaultListing());
  EXPECT_TRUE(cups.WaitUntilIdle("desk", milliseconds(30000)));
  EXPECT_TRUE(t.WaitFor("Enter '1st LETTER' Of Your Selection:"));
  // Success here means waiting out the full 200 ms, so the time is kept short.
  EXPECT_FALSE(t.WaitFor("NOT PRINTED", milliseconds(200)));
}

}  // namespace
}  // namespace tova::test
