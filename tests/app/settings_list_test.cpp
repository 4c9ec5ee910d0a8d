/*
 * Prints the settings listing through a printer that only records, and checks the page, the screen
 * and the sounds around it. Keys are queued first; then PrintSettingsList asks whether the printer
 * is ready, sends its job and, if that fails, shows a message that takes another key. Screens seen
 * on the way are asked for from moments before the run and read after it. The page is compared
 * with a listing of the default settings.
 */
#include "app/settings_list.h"

#include <gtest/gtest.h>

#include <functional>

#include "app/default_listing.h"
#include "app/main_menu.h"
#include "session/error_reason.h"
#include "support/screen_matchers.h"
#include "support/screen_test_names.h"
#include "support/test_session.h"

namespace tova {
namespace {

using test::DefaultListing;
using test::ListingLines;

// Keeps every listing it is given; answers with the failure it was told to give.
class RecordingPrinter : public Printer {
 public:
  Status Send(std::string_view bytes) override {
    // The hook runs while the job is being sent, so a test can look at the state of that moment.
    // The job is kept even when failure makes the answer an error.
    if (onPrint) onPrint();
    jobs.emplace_back(bytes);
    return failure;
  }
  std::vector<std::string> jobs;
  Status failure;
  std::function<void()> onPrint;
};

// Compares the cells alone; the cursor may differ.
bool SameCells(const Screen& a, const Screen& b) {
  for (int row = 1; row <= Screen::kRows; ++row)
    for (int col = 1; col <= Screen::kCols; ++col)
      if (!(a.at(row, col) == b.at(row, col))) return false;
  return true;
}

class SettingsList : public ::testing::Test, public test::TestSession {
 protected:
  SettingsList() { session.printer = &printer; }
  // Runs the listing with the given answer to the readiness box; returns the one job printed.
  std::string PrintWith(const std::string& answer) {
    tc.Keys({answer});
    PrintSettingsList(session);
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function owes a
    // string; hence the check for an empty list below. A test that prints twice must clear jobs in
    // between.
    EXPECT_EQ(printer.jobs.size(), 1u);
    return printer.jobs.empty() ? "" : printer.jobs.front();
  }
  RecordingPrinter printer;
};

TEST_F(SettingsList, DefaultsPrintTheWholePageByteForByte) {
  // Counts of the screens presented, taken at the key and at the printing. One more at the
  // printing means that the screen without the box was presented before Send began.
  int presentsAtKey = 0, presentsAtPrint = 0;
  tc.keyboard.OnRead([&] { presentsAtKey = tc.display.presents(); });
  printer.onPrint = [&] { presentsAtPrint = tc.display.presents(); };
  const std::string bytes = PrintWith(key::Enter);
  EXPECT_EQ(presentsAtPrint, presentsAtKey + 1) << "the box is seen gone while the printer works";
  EXPECT_EQ(bytes, DefaultListing());
  const std::vector<std::string> lines = ListingLines(bytes);
  ASSERT_EQ(lines.size(), 57u);
  const std::pair<int, std::string> endings[] = {
      {5, "Sale Cat #1"}, {18, ".05"}, {30, "NO"}, {32, "0"},
      {35, "YES"},        {36, "-"},   {42, "1"},  {51, "TERMS: NET CASH - 30 DAYS"},
  };
  for (const auto& [line, ending] : endings)
    EXPECT_TRUE(lines[line - 1].ends_with(ending)) << "line " << line << ": " << lines[line - 1];
  EXPECT_EQ(lines[56], "\f");
  for (int line = 5; line <= 42; ++line) {
    if (lines[line - 1].empty()) continue;
    // Label and dots fill columns 1 to 44, index 44 is the colon in column 45, a blank follows,
    // and the value begins in column 47.
    EXPECT_EQ(lines[line - 1].find(": "), 44u) << "the value starts in column 47, line " << line;
  }
}

TEST_F(SettingsList, EmptySlotLeavesItsLabelAloneAndGraphicBytesGoOutAsThey) {
  session.settings[1] = "";
  // Bytes above 7F go to the printer as stored, not turned into UTF-8, and a filler of two
  // characters is printed whole.
  session.settings[slot::kLineChar] = "\xC4";
  session.settings[slot::kLeftFillerChar] = "\xB1";
  session.settings[slot::kRightFillerChar] = "\xDB\xF0";
  const std::vector<std::string> lines = ListingLines(PrintWith(key::Enter));
  ASSERT_EQ(lines.size(), 57u);
  EXPECT_EQ(lines[4], "SALES CATEGORY #1 ..........................: ");
  EXPECT_EQ(lines[35], "HORIZINTAL LINE CHARACTER ..................: \xC4");
  EXPECT_EQ(lines[36], "LEFT FILLER CHARACTER ......................: \xB1");
  EXPECT_EQ(lines[37], "RIGHT FILLER CHARACTER .....................: \xDB\xF0");
}

TEST_F(SettingsList, EveryAnswerToTheReadinessBoxStillPrints) {
  for (const std::string& answer :
       {key::Enter, std::string("y"), std::string("N"), key::Esc, key::F1, key::F10}) {
    SCOPED_TRACE(testing::PrintToString(answer));
    printer.jobs.clear();
    tc.sound.events.clear();
    const Settings before = session.settings;
    const Screen under = screen();
    const Screen& asked = moments.Shot(ShowsText(10, 19, "HIT 'ENTER' WHEN YOUR PRINTER"));
    EXPECT_EQ(PrintWith(answer), DefaultListing());
    // The row is compared from column 17: two blanks, then in column 19 the H that the shot waited
    // for.
    EXPECT_TRUE(TextAt(asked, 10, 17, "  HIT 'ENTER' WHEN YOUR PRINTER IS READY TO GO...  ", 15));
    EXPECT_TRUE(TextAt(asked, 9, 15, "\xC9", 79));
    EXPECT_EQ(tc.sound.Beeps(), 1) << "the Beep before the box, and no other sound";
    EXPECT_EQ(tc.sound.events.size(), 1u);
    EXPECT_TRUE(SameCells(screen(), under)) << "the box is gone, nothing else drawn";
    EXPECT_EQ(session.settings, before);
  }
}

TEST_F(SettingsList, FailureIsReportedAndWaitsForAKey) {
  printer.failure = Status{ENOENT};
  const Screen& shown = moments.Shot(ShowsText(20, 21, " LIST NOT PRINTED"));
  // Enter answers the readiness box, x closes the message.
  tc.Keys({key::Enter, "x"});
  const Settings before = session.settings;
  PrintSettingsList(session);
  EXPECT_EQ(tc.keyboard.Remaining(), 0u) << "the message waits for a key";
  EXPECT_EQ(tc.sound.Count(test::SoundKind::kSystemBeep), 1);
  EXPECT_TRUE(TextAt(shown, 20, 21, " LIST NOT PRINTED - PRINTER NOT FOUND ", 15));
  EXPECT_TRUE(TextAt(shown, 19, 17, "\xC9", 79));
  EXPECT_EQ(session.settings, before);
}

TEST_F(SettingsList, FailureMessageFitsTheBox) {
  EXPECT_EQ(ListFailureMessage("DISK FULL"), " LIST NOT PRINTED - DISK FULL ");
  const std::string longest = ListFailureMessage("A REASON FAR TOO LONG FOR THE BOX");
  // The lead ' LIST NOT PRINTED - ' takes 20 characters and the closing blank 1, so 21 of the 42
  // are left for the reason: 'A REASON FAR TOO LONG'.
  EXPECT_EQ(longest.size(), 42u);
  EXPECT_EQ(longest, " LIST NOT PRINTED - A REASON FAR TOO LONG ");
}

TEST_F(SettingsList, NoPrinterAtAllIsAFailureNotACrash) {
  session.printer = nullptr;
  const Screen& shown = moments.Shot(ShowsText(20, 21, " LIST NOT PRINTED"));
  tc.Keys({key::Enter, key::Enter});
  PrintSettingsList(session);
  EXPECT_TRUE(TextAt(shown, 20, 21, " LIST NOT PRINTED - NO PRINTER SET UP ", 15))
      << test::Dump(shown);
}

TEST_F(SettingsList, LetterLAtTheMainMenuPrintsTheListing) {
  tc.Keys({"l", key::Enter, key::F10});
  RunMainProgram(session);
  ASSERT_EQ(printer.jobs.size(), 1u);
  EXPECT_EQ(printer.jobs[0], DefaultListing());
}

}  // namespace
}  // namespace tova
