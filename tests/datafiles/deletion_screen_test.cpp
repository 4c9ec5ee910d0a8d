/*
 * Drives the data-file deletion screen with scripted keys and checks what it shows, which sounds
 * it plays and which files survive. The fixture puts both data files in a directory before each
 * test. A test then asks for snapshots of the screen at chosen texts, runs the keys, and compares
 * the snapshots and the sound list afterwards. The questions come in a fixed order, warning,
 * selection, last chance, so a test's keys must follow it, with refused keys and the key that
 * dismisses the report counted in.
 */
#include "datafiles/deletion_screen.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/closed_directory.h"
#include "support/screen_matchers.h"
#include "support/screen_script.h"
#include "support/screen_test_names.h"

namespace tova {
namespace {

namespace fs = std::filesystem;
using test::SoundEvent;
using test::SoundKind;
using test::WriteFile;

const SoundEvent kBeep{SoundKind::kTone, 100, 1};
const std::vector<SoundEvent> kTones = {
    {SoundKind::kTone, 200, 3}, {SoundKind::kTone, 0, 1},   {SoundKind::kTone, 200, 3},
    {SoundKind::kTone, 0, 1},   {SoundKind::kTone, 200, 3}, {SoundKind::kTone, 0, 1},
    {SoundKind::kTone, 150, 6},
};

// The report box of a file not deleted, whatever the reason (the text is centred).
const test::Showing kNotDeleted = {
    "a report of a file not deleted",
    [](const Screen& sc) { return sc.Text(20).find(" NOT DELETED - ") != std::string::npos; }};

// Takes the first list by value, so appending leaves the caller's list alone and calls can be
// nested to build longer sequences.
std::vector<SoundEvent> Then(std::vector<SoundEvent> a, const std::vector<SoundEvent>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class DeletionScreenTest : public test::ScreenScript {
 protected:
  // Both files exist at the start, so a test can show that deleting one leaves the other.
  DeletionScreenTest() : ScreenScript(DeletionScreen) {
    WriteFile(dir / "CUSTOMER.RAN", "customers");
    WriteFile(dir / "INVOICE.RAN", "invoices");
  }
  bool Has(const char* name) const { return fs::exists(dir / name); }
};

// The corner characters are checked in opposite pairs, which pins the position and size of the
// title box and of the main box.
void ExpectFrame(const Screen& sc) {
  EXPECT_TRUE(TextAt(sc, 2, 26, "\xC9", 79));
  EXPECT_TRUE(TextAt(sc, 4, 53, "\xBC", 79));
  EXPECT_TRUE(TextAt(sc, 3, 28, " DELETION OF DATA FILES ", 15));
  EXPECT_TRUE(TextAt(sc, 6, 5, "\xC9", 79));
  EXPECT_TRUE(TextAt(sc, 21, 75, "\xBC", 79));
  EXPECT_TRUE(CellsAre(sc, 1, 1, 80, ' ', 31));
  EXPECT_TRUE(TextAt(sc, 24, 1, "________", 23));
}

TEST_F(DeletionScreenTest, ConfirmedDeletionOfTheCustomerFile) {
  // Snapshots are requested before Run, because the texts they wait for appear only while the
  // screen is running; the references are read after it.
  const Screen& warning = moments.Shot(ShowsText(19, 28, "Continue or Quit? (C/Q): "));
  const Screen& selection = moments.Shot(ShowsText(14, 18, "Enter 1st LETTER Of Your Selection"));
  const Screen& last = moments.Shot(ShowsText(16, 24, "(Last Chance To Change Your Mind)"));
  const Screen& told = moments.Shot(ShowsText(20, 26, " FILE DELETED"));
  Run({"C", "C", "Y", key::Esc});
  ExpectFrame(warning);
  EXPECT_TRUE(TextAt(warning, 8, 8,
                     "This Routine should be used with EXTREME CAUTION, as careless use", 14));
  EXPECT_TRUE(TextAt(warning, 13, 8,
                     "Data file you are going to erase with this routine.              ", 14));
  EXPECT_TRUE(TextAt(warning, 17, 8,
                     "Once Erased, the old file will be gone forever.                  ", 14));
  EXPECT_TRUE(TextAt(warning, 19, 28, "Continue or Quit? (C/Q): ", 15));
  // The prompt is 25 characters long from column 28, so the answer is typed at column 53.
  EXPECT_EQ(warning.cursor, (Cursor{19, 53, true, CursorShape::kLowerHalf}));
  EXPECT_EQ(warning.textAttr, Attr(14, 0)) << "the answer echoes in yellow";

  ExpectFrame(selection);
  EXPECT_TRUE(
      TextAt(selection, 8, 10, "CUSTOMER FILE - Erase, Delete & Over-Write CUSTOMER.RAN File", 14));
  EXPECT_TRUE(TextAt(selection, 12, 10,
                     "QUIT ROUTINE -- Don't Erase Anything - Just Leave Quietly   ", 14));
  EXPECT_TRUE(TextAt(selection, 14, 18, "Enter 1st LETTER Of Your Selection (C/I/Q): ", 15));
  EXPECT_EQ(selection.cursor.col, 62);
  EXPECT_EQ(selection.textAttr, Attr(15, 0));

  EXPECT_TRUE(TextAt(last, 14, 62, "C", 15)) << "the choice stays echoed";
  EXPECT_TRUE(TextAt(last, 16, 24, "(Last Chance To Change Your Mind)", 23));
  EXPECT_TRUE(TextAt(last, 18, 14, "DELETE 'CUSTOMER.RAN' FILE --- ARE YOU SURE? (Y/N): ", 15));
  EXPECT_EQ(last.cursor.col, 66);

  EXPECT_TRUE(TextAt(told, 20, 26, " FILE DELETED - GONE FOREVER ", 15));
  EXPECT_FALSE(Has("CUSTOMER.RAN"));
  EXPECT_TRUE(Has("INVOICE.RAN"));
  // One beep for each of the first two questions; the tones take the place of a beep at the last
  // one, and a successful deletion adds no sound.
  EXPECT_EQ(tc.sound.events, Then({kBeep, kBeep}, kTones));
}

TEST_F(DeletionScreenTest, LeavingAtTheFirstTwoQuestionsPlaysNoTones) {
  // Each key is tried at the first question, after a refused x, and at the second, after c. The
  // files are checked once, after all eight runs.
  for (const std::string& out : {std::string("Q"), key::Esc, key::F1, key::F10}) {
    Run({"x", out});
    EXPECT_EQ(tc.sound.events, (std::vector<SoundEvent>{kBeep, kBeep})) << "Beep, refused x";
    Run({"c", out});
    EXPECT_EQ(tc.sound.events, (std::vector<SoundEvent>{kBeep, kBeep})) << "the two prompts";
  }
  EXPECT_TRUE(Has("CUSTOMER.RAN"));
  EXPECT_TRUE(Has("INVOICE.RAN"));
}

TEST_F(DeletionScreenTest, AnswerIsEchoedInYellowOnTheWarningScreen) {
  Run({"q"});
  EXPECT_TRUE(TextAt(screen(), 19, 53, "Q", 14));
}

TEST_F(DeletionScreenTest, OnlyYesAtTheLastQuestionDeletes) {
  for (const std::string& out : {std::string("n"), key::Esc, key::F1, key::F10}) {
    Run({"c", "i", key::Enter, out});
    EXPECT_EQ(tc.sound.events, Then(Then({kBeep, kBeep}, kTones), {kBeep})) << "Enter refused";
  }
  EXPECT_TRUE(Has("INVOICE.RAN"));
  // Requested only after the loop, whose runs showed the same question, so that it catches the run
  // that deletes.
  const Screen& last = moments.Shot(ShowsText(18, 14, "DELETE 'INVOICE.RAN' FILE"));
  Run({"c", "i", "y", " "});
  EXPECT_TRUE(TextAt(last, 18, 14, "DELETE 'INVOICE.RAN' FILE --- ARE YOU SURE? (Y/N): ", 15));
  // This name is one letter shorter than CUSTOMER.RAN, so the answer cell moves from column 66 to
  // 65. It is still blank when the question appears.
  EXPECT_TRUE(TextAt(last, 18, 65, " ", 15));
  EXPECT_FALSE(Has("INVOICE.RAN"));
  EXPECT_TRUE(Has("CUSTOMER.RAN"));
}

// "c c y" typed quickly: the first two answer their questions, but the y came during the
// tones and does not answer the last one; only the n typed after it appears does.
TEST_F(DeletionScreenTest, TheLastQuestionTakesOnlyKeysPressedAfterItAppears) {
  for (const char* typed : {"c", "c", "y"}) tc.keyboard.AddTypedAhead(typed);
  tc.Keys({"n"});
  DeletionScreen(session);
  EXPECT_EQ(tc.keyboard.Remaining(), 0u);
  // Discarding at the second question too would lose the second c, and the n would then answer the
  // wrong question.
  EXPECT_EQ(tc.keyboard.discards, 1) << "type-ahead is discarded at the last question only";
  EXPECT_TRUE(Has("CUSTOMER.RAN"));
}

TEST_F(DeletionScreenTest, MissingFileIsReportedAfterTheTones) {
  fs::remove(dir / "INVOICE.RAN");
  // The matcher searches the whole row because centring moves the text: 28 characters start at
  // column 26 here, while the 40 of the other message start at column 20.
  const Screen& told = moments.Shot(kNotDeleted);
  Run({"C", "I", "Y", key::F10});
  EXPECT_TRUE(TextAt(told, 20, 26, " NOT DELETED - NO SUCH FILE ", 15));
  EXPECT_TRUE(TextAt(told, 19, 17, "\xC9", 79));
  // Unlike a successful deletion, the failure report ends with a beep of its own.
  EXPECT_EQ(tc.sound.events, Then(Then({kBeep, kBeep}, kTones), {kBeep}));
}

TEST_F(DeletionScreenTest, AFileThatCannotBeErasedIsReported) {
  const Screen& told = moments.Shot(kNotDeleted);
  tc.Keys({" "});
  // Called directly with a failure number, so the report is tested without the questions or a real
  // deletion.
  ReportDeletion(session, 5);
  EXPECT_TRUE(TextAt(told, 20, 20, " NOT DELETED - FILE COULD NOT BE ERASED ", 15));
  EXPECT_EQ(tc.sound.Beeps(), 1);
  EXPECT_EQ(tc.keyboard.Remaining(), 0u) << "the message waits for a key";
}

// The same through the whole screen: a read-only file, and a directory that may not change.
TEST_F(DeletionScreenTest, AReadOnlyFileIsReportedAndKept) {
  ::chmod((dir / "INVOICE.RAN").c_str(), 0444);
  const Screen& told = moments.Shot(kNotDeleted);
  Run({"C", "I", "Y", " "});
  EXPECT_TRUE(TextAt(told, 20, 20, " NOT DELETED - FILE COULD NOT BE ERASED ", 15));
  // On POSIX, removing a file depends on the permissions of its directory, not its own, so the
  // read-only mode has to be honoured by the program itself.
  EXPECT_TRUE(Has("INVOICE.RAN"));
}

TEST_F(DeletionScreenTest, ADeletionRefusedByTheSystemIsReported) {
  // Here the file itself is writable and the directory refuses the change, so the failure comes
  // from the system call.
  test::ClosedDirectory closed(dir.path());
  if (!closed.closed()) GTEST_SKIP() << "this file system cannot close a directory to root";
  const Screen& told = moments.Shot(kNotDeleted);
  Run({"C", "C", "Y", " "});
  // Reopened before the file is looked for, so that check does not depend on what a closed
  // directory allows.
  closed.Open();
  EXPECT_TRUE(TextAt(told, 20, 20, " NOT DELETED - FILE COULD NOT BE ERASED ", 15));
  EXPECT_TRUE(Has("CUSTOMER.RAN"));
}

}  // namespace
}  // namespace tova
