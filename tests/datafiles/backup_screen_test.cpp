/*
 * Plays key scripts through the backup menu and its three choices, and checks the screens, the
 * sounds and the files that result. Temporary directories stand for drives A and B, and a fake
 * lister supplies the disk listing, so no real drive or command is needed. A test sets up files,
 * asks moments for the screens it wants in the order the run will show them, then calls Run with
 * the keys, and only then reads the shots. Each key answers one wait, so a script is best read
 * beside the questions it meets.
 */
#include "datafiles/backup_screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "editors/layout_check.h"
#include "support/menu_probe.h"
#include "support/screen_matchers.h"
#include "support/screen_script.h"
#include "support/screen_test_names.h"

namespace tova {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::SoundKind;
using test::TempDir;
using test::WriteFile;

// Plays back a given listing, or fails to run with a reason; records what it was asked for.
class FakeLister : public DirectoryLister {
 public:
  // Plays the pieces even when a reason is set, so a failing listing can still have shown part of
  // its output, as a command that breaks off would.
  Status List(const fs::path& dir, const std::function<void(std::string_view)>& output) override {
    listed.push_back(dir);
    for (const std::string& piece : pieces) output(piece);
    return reason ? Status::Because(*reason) : Status{};
  }
  // Pieces are chunks of output and not lines: one may hold several lines, or end in the middle of
  // a character.
  std::vector<std::string> pieces = {"total 8\n-rw-r--r-- 1 u u 5 Jan  1 00:00 CUSTOMER.RAN\n"};
  std::optional<std::string> reason;
  std::vector<fs::path> listed;
};

const test::Showing kMenu = ShowsText(3, 34, "BACKUP FILES", 15);
const test::Showing kContinue = ShowsText(16, 26, "Press Any Key To Continue...");
// The text stops before the drive letter, so the same condition serves the test that copies to
// drive B.
const test::Showing kCopyToA = ShowsText(13, 20, "READY TO COPY 'CUSTOMER.RAN' TO DRIVE");
const test::Showing kInvoiceToA = ShowsText(13, 20, "READY TO COPY 'INVOICE.RAN' TO DRIVE");
const test::Showing kCustomerFromA = ShowsText(17, 24, "Copy A:CUSTOMER.RAN File? (Y/N): ");
const test::Showing kInvoiceFromA = ShowsText(18, 24, "Copy A:INVOICE.RAN File?  (Y/N): ");
const test::Showing kDiskQuestion = ShowsText(15, 20, " IS THE CORRECT DISK INSTALLED?");
const test::Showing kInstallDisk = ShowsText(15, 14, " INSTALL CORRECT DISK");
const test::Showing kCopyFailure = ShowsText(23, 22, " COPY FAILURE");

class BackupScreenTest : public test::ScreenScript {
 protected:
  // The drives are looked up in the session at run time, so a test may map a letter elsewhere, or
  // drop it, before calling Run.
  BackupScreenTest() : ScreenScript(BackupScreen) {
    session.drives.directories['A'] = driveA.path();
    session.drives.directories['B'] = driveB.path();
    session.lister = &lister;
  }
  // System beeps go with failures; the refusal of a key is counted apart, by tc.sound.Beeps().
  // Tests that call Run in a loop expect the counts of that one run.
  int SystemBeeps() const { return tc.sound.Count(SoundKind::kSystemBeep); }
  static ::testing::AssertionResult ShowsMenu(const Screen& sc) {
    return TextAt(sc, 3, 34, "BACKUP FILES", 15);
  }

  TempDir driveA;
  TempDir driveB;
  FakeLister lister;
};

TEST_F(BackupScreenTest, MenuLayout) {
  const Screen& sc = moments.Shot(kMenu);
  Run({key::F10});
  EXPECT_TRUE(TextAt(sc, 2, 31, "\xC9", 63));
  EXPECT_TRUE(TextAt(sc, 4, 48, "\xBC", 63));
  EXPECT_TRUE(TextAt(sc, 3, 34, "BACKUP FILES", 15));
  EXPECT_TRUE(TextAt(sc, 7, 10, "\xC9", 63));
  EXPECT_TRUE(TextAt(sc, 17, 69, "\xBC", 63));
  EXPECT_TRUE(TextAt(sc, 9, 14, "A> - Convert 'BAK' Files To 'RAN' Data Files        ", 14));
  EXPECT_TRUE(TextAt(sc, 11, 14, "B> - Convert 'RAN' Data Files To 'Insurance' Backups", 14));
  EXPECT_TRUE(TextAt(sc, 13, 14, "C> - Convert 'Insurance' Backups To 'RAN' Data Files", 14));
  EXPECT_TRUE(TextAt(sc, 15, 25, "Make Your Selection: (A/B/C): ", 15));
  EXPECT_TRUE(CellsAre(sc, 1, 1, 80, ' ', 31));
  EXPECT_TRUE(TextAt(sc, 25, 2, "F1 = Previous Menu", 7));
  // The prompt starts in column 25 and is 30 characters long with its closing blank, so the cursor
  // waits in column 55.
  EXPECT_EQ(sc.cursor, (Cursor{15, 55, true, CursorShape::kLowerHalf}));
  EXPECT_EQ(sc.textAttr, Attr(15, 0));
  EXPECT_EQ(waits, 1) << "F10 at the menu leaves at once";
}

TEST_F(BackupScreenTest, EachLetterRunsOneChoiceWhateverItLeavesBehind) {
  const Screen& sc = moments.Shot(kMenu);
  // F1 leaves the menu at once; this run is there to get the menu drawn for the shot.
  Run({key::F1});
  for (const BackupChoice& e : BackupChoices())
    EXPECT_TRUE(TextAt(sc, e.line.row, e.line.first, std::string(1, e.letter) + ">", 14));
  const std::string letters = test::LettersOf(BackupChoices());
  EXPECT_EQ(letters, "ABC");
  // The real choices with their actions exchanged for probes that note their letter and return to
  // the menu, so the menu loop is tested without copying anything.
  const auto menu = test::Probed(BackupChoices(), [](auto& action, char letter) {
    action = test::ProbeFor<Outcome::kBackToMenu>(letter);
  });
  // Five keys by three leftover letters, 15 runs. The leftover must not start a second choice: ran
  // has to hold one letter, and the F1 after it must be read by the menu.
  for (const std::string chosen : {"A", "B", "C", "c", key::Esc.c_str()})
    for (char leftover : letters) {
      test::probe = {"", leftover};
      tc.Keys({chosen, key::F1});
      RunBackupMenu(session, menu);
      // Clearing bit 20 hex makes a letter upper case: 'c' is 63, which becomes 43, 'C'. Esc has
      // no letter and counts as A.
      EXPECT_EQ(test::probe.ran, chosen == key::Esc ? "A" : std::string(1, chosen[0] & ~0x20))
          << "left behind: " << leftover;
      EXPECT_EQ(tc.keyboard.Remaining(), 0u);
    }
}

TEST_F(BackupScreenTest, MenuRefusesOtherKeysAndTakesEscAsA) {
  for (const std::string& first : {std::string("a"), key::Esc}) {
    const Screen& chosen = moments.Shot(ShowsText(3, 22, " CONVERT BACKUP FILES TO DATA FILES "));
    // x and Enter are refused with a beep each, which makes the two beeps below; F1 then leaves at
    // the CONTINUE question.
    Run({"x", key::Enter, first, key::F1});
    EXPECT_TRUE(TextAt(chosen, 3, 22, " CONVERT BACKUP FILES TO DATA FILES ", 15)) << first;
    EXPECT_EQ(tc.sound.Beeps(), 2) << first;
  }
}

TEST_F(BackupScreenTest, ChoiceAReplacesBothDataFilesAndEndsInTheMainMenu) {
  WriteFile(dir / "CUSTOMER.BAK", "customer backup");
  WriteFile(dir / "INVOICE.BAK", "invoice backup");
  // Longer than the backup, so that a copy written over the old bytes without cutting the file
  // would leave a tail and fail the comparison.
  WriteFile(dir / "CUSTOMER.RAN", "customer, much longer and broken");
  const Screen& warning = moments.Shot(ShowsText(16, 32, "CONTINUE? (Y/N): "));
  const Screen& work = moments.Shot(kContinue);
  // Enter counts as yes at the CONTINUE question, unlike at the copy question of choice B. F10 is
  // just a key to the closing message, after which the screen is left without a return to the
  // backup menu.
  Run({"A", key::Enter, key::F10});
  EXPECT_TRUE(TextAt(warning, 10, 6,
                     "This routine will completely replace your two current '*.RAN' files", 14));
  EXPECT_TRUE(TextAt(warning, 14, 6,
                     "make it easy for you to replace corrupt data files with 'Backups'. ", 14));
  EXPECT_TRUE(TextAt(warning, 16, 32, "CONTINUE? (Y/N): ", 15));
  EXPECT_TRUE(TextAt(warning, 8, 3, "\xC9", 63));
  EXPECT_EQ(warning.cursor.row, 16);
  // The question starts in column 32 and is 17 characters long, so the cursor stands in column 49;
  // in the same way 26 and 28 give column 54 for the closing message.
  EXPECT_EQ(warning.cursor.col, 49);
  EXPECT_TRUE(TextAt(work, 3, 22, " CONVERT BACKUP FILES TO DATA FILES ", 15));
  EXPECT_TRUE(TextAt(work, 7, 15, "\xC9", 63));
  EXPECT_TRUE(TextAt(work, 9, 22, "Copying CUSTOMER.BAK To CUSTOMER.RAN", 15));
  EXPECT_TRUE(TextAt(work, 10, 32, "Successful Backup", 14));
  EXPECT_TRUE(TextAt(work, 13, 23, "Copying INVOICE.BAK To INVOICE.RAN", 15));
  EXPECT_TRUE(TextAt(work, 14, 32, "Successful Backup", 14));
  EXPECT_TRUE(TextAt(work, 16, 26, "Press Any Key To Continue...", 14));
  EXPECT_TRUE(CellsAre(work, 25, 1, 80, ' ', 31)) << "no key hints";
  EXPECT_EQ(work.cursor.row, 16);
  EXPECT_EQ(work.cursor.col, 54);
  EXPECT_EQ(ReadFile(dir / "CUSTOMER.RAN"), "customer backup");
  EXPECT_EQ(ReadFile(dir / "INVOICE.RAN"), "invoice backup");
  EXPECT_EQ(SystemBeeps(), 0);
}

// Each file of choice A on its own: a missing backup leaves its data file as it was, a failed
// copy is reported, and the other file is handled all the same.
TEST_F(BackupScreenTest, ChoiceAOutcomesForEachFile) {
  // Each line is row, column, attribute and text. The customer file reports in rows 9 and 10 and
  // the invoice file in rows 13 and 14, so the two outcomes can be checked independently.
  const TextLine missingCustomer[] = {{9, 26, 15, " MISSING FILE - CUSTOMER.BAK "},
                                      {10, 26, 15, "UNABLE TO BACKUP CUSTOMER.RAN"}};
  const TextLine missingInvoice[] = {{13, 26, 15, " MISSING FILE - INVOICE.BAK "},
                                     {14, 26, 15, "UNABLE TO BACKUP INVOICE.RAN"}};
  const TextLine customerFails[] = {{9, 22, 15, "Copying CUSTOMER.BAK To CUSTOMER.RAN"},
                                    {10, 27, 207, "ERROR: UNABLE TO COPY FILE"}};
  const TextLine invoiceFails[] = {{13, 23, 15, "Copying INVOICE.BAK To INVOICE.RAN"},
                                   {14, 27, 207, "ERROR: UNABLE TO COPY FILE"}};
  const TextLine customerCopied[] = {{10, 32, 14, "Successful Backup"}};
  const TextLine invoiceCopied[] = {{14, 32, 14, "Successful Backup"}};
  const struct {
    const char* name;
    bool customerBackup;
    bool invoiceBackup;
    const char* folder;  // a data file that a directory stands in for: it cannot be replaced
    std::span<const TextLine> customer;
    std::span<const TextLine> invoice;
    int systemBeeps;
  } cases[] = {
      {"only the invoice backup", false, true, nullptr, missingCustomer, invoiceCopied, 1},
      {"only the customer backup", true, false, nullptr, customerCopied, missingInvoice, 1},
      {"no backups", false, false, nullptr, missingCustomer, missingInvoice, 2},
      {"customer copy fails", true, true, "CUSTOMER.RAN", customerFails, invoiceCopied, 1},
      {"invoice copy fails", true, true, "INVOICE.RAN", customerCopied, invoiceFails, 1},
  };
  for (const auto& c : cases) {
    // The cases share one directory. remove_all also takes away the directory that an earlier case
    // put in place of a data file, which would otherwise block the WriteFile below.
    for (const char* name : {"CUSTOMER.BAK", "INVOICE.BAK", "CUSTOMER.RAN", "INVOICE.RAN"})
      fs::remove_all(dir / name);
    if (c.customerBackup) WriteFile(dir / "CUSTOMER.BAK", "customer backup");
    if (c.invoiceBackup) WriteFile(dir / "INVOICE.BAK", "invoice backup");
    for (const char* name : {"CUSTOMER.RAN", "INVOICE.RAN"}) {
      if (c.folder && std::string(name) == c.folder)
        fs::create_directory(dir / name);
      else
        WriteFile(dir / name, "old data");
    }
    const Screen& done = moments.Shot(kContinue);
    Run({"A", "Y", " "});
    EXPECT_TRUE(LinesAt(done, c.customer)) << c.name;
    EXPECT_TRUE(LinesAt(done, c.invoice)) << c.name;
    EXPECT_TRUE(TextAt(done, 16, 26, "Press Any Key To Continue...", 14)) << c.name;
    EXPECT_EQ(SystemBeeps(), c.systemBeeps) << c.name;
    // What a data file has to be afterwards: still a directory where one stood in for it, the
    // backup's text where there was a backup, and otherwise the old data.
    const auto expected = [&](bool backup, const char* data, const char* copied) {
      if (c.folder && std::string(data) == c.folder) return fs::is_directory(dir / data);
      return ReadFile(dir / data) == (backup ? copied : "old data");
    };
    EXPECT_TRUE(expected(c.customerBackup, "CUSTOMER.RAN", "customer backup")) << c.name;
    EXPECT_TRUE(expected(c.invoiceBackup, "INVOICE.RAN", "invoice backup")) << c.name;
  }
}

TEST_F(BackupScreenTest, ChoiceAAnythingButYesLeavesAtOnce) {
  WriteFile(dir / "CUSTOMER.BAK", "customer backup");
  // One answer after A is all each run gets, so the question must lead straight out. The check
  // after the loop covers all four runs, since nothing removes a file that one of them might have
  // made.
  for (const std::string& answer : {std::string("N"), key::Esc, key::F1, key::F10})
    Run({"A", answer});
  EXPECT_FALSE(fs::exists(dir / "CUSTOMER.RAN"));
}

TEST_F(BackupScreenTest, ChoiceBCopiesBothFilesToDriveA) {
  WriteFile(dir / "CUSTOMER.RAN", "customer data");
  WriteFile(dir / "INVOICE.RAN", "invoice data");
  const Screen& first = moments.Shot(kCopyToA);
  const Screen& second = moments.Shot(kInvoiceToA);
  const Screen& done = moments.Shot(ShowsText(15, 22, "COMPLETED SUCCESSFUL BACKUP"));
  const Screen& menu = moments.Shot(kMenu);
  // Enter is refused at the copy question and beeps, so the Y after it answers the same question.
  // The small y confirms the invoice file, the blank closes the success message, and F1 leaves the
  // menu that has come back.
  Run({"B", key::Enter, "Y", "y", " ", key::F1});
  EXPECT_TRUE(TextAt(first, 3, 26, "CREATE INSURANCE BACKUP FILES", 15));
  EXPECT_TRUE(TextAt(first, 11, 6,
                     "each file onto a seperate backup disk.                               ", 14));
  EXPECT_TRUE(TextAt(first, 13, 20, "READY TO COPY 'CUSTOMER.RAN' TO DRIVE A:", 14));
  EXPECT_TRUE(TextAt(first, 15, 14, "Insert CUSTOMER 'Insurance Backup' Disk Into Drive A:", 15));
  EXPECT_TRUE(TextAt(first, 17, 29, "COPY THIS FILE? (Y/N):", 15));
  EXPECT_TRUE(TextAt(first, 24, 1, "________", 23));
  // 22 characters from column 29 on put the cursor in column 51. The typed answer is echoed there,
  // which is why the second shot looks for blanks from column 51.
  EXPECT_EQ(first.cursor.col, 51);
  EXPECT_TRUE(TextAt(second, 13, 20, "READY TO COPY 'INVOICE.RAN' TO DRIVE A:", 14));
  EXPECT_TRUE(TextAt(second, 15, 14, "Insert INVOICE 'Insurance Backup' Disk Into Drive A:", 15));
  EXPECT_TRUE(CellsAre(second, 17, 51, 69, ' ', 15)) << "the echoed Y is wiped";
  EXPECT_TRUE(CellsAre(second, 24, 1, 80, ' ', 31)) << "the rule of the key hints is wiped";
  EXPECT_TRUE(TextAt(second, 25, 2, "F1 = Previous Menu", 7));
  EXPECT_TRUE(CellsAre(done, 13, 10, 69, ' ', 15));
  EXPECT_TRUE(TextAt(done, 15, 22, "COMPLETED SUCCESSFUL BACKUP OF FILES", 15));
  EXPECT_TRUE(TextAt(done, 17, 26, "Press Any Key To Continue...", 15));
  EXPECT_TRUE(ShowsMenu(menu));
  EXPECT_EQ(ReadFile(driveA / "CUSTOMER.RAN"), "customer data");
  EXPECT_EQ(ReadFile(driveA / "INVOICE.RAN"), "invoice data");
  EXPECT_EQ(tc.sound.Beeps(), 1) << "Enter is refused";
  EXPECT_EQ(SystemBeeps(), 0);
}

TEST_F(BackupScreenTest, ChoiceBRunningFromDriveACopiesToDriveB) {
  // Working in the directory that drive A maps to is what counts as running from drive A. The data
  // files then lie on A themselves, so the copies have to go to B.
  session.workDir = driveA.path();
  WriteFile(driveA / "CUSTOMER.RAN", "customer data");
  WriteFile(driveA / "INVOICE.RAN", "invoice data");
  const Screen& first = moments.Shot(kCopyToA);
  const Screen& second = moments.Shot(kInvoiceToA);
  Run({"B", "Y", "Y", " ", key::F1});
  EXPECT_TRUE(TextAt(first, 13, 20, "READY TO COPY 'CUSTOMER.RAN' TO DRIVE B:", 14));
  EXPECT_TRUE(CellsAre(first, 15, 6, 75, ' ', 0)) << "no Insert line for drive B";
  EXPECT_TRUE(CellsAre(second, 15, 10, 69, ' ', 15));
  EXPECT_EQ(ReadFile(driveB / "CUSTOMER.RAN"), "customer data");
  EXPECT_EQ(ReadFile(driveB / "INVOICE.RAN"), "invoice data");
}

TEST_F(BackupScreenTest, ChoiceBNoGoesBackToTheMenuAndKeepsWhatWasCopied) {
  WriteFile(dir / "CUSTOMER.RAN", "customer data");
  WriteFile(dir / "INVOICE.RAN", "invoice data");
  // The menu is on the screen before the first key too. Waiting for the copy question first ties
  // each menu shot to the return from that question.
  moments.After(kCopyToA);
  const Screen& afterNo = moments.Shot(kMenu);
  moments.After(kInvoiceToA);
  const Screen& afterEsc = moments.Shot(kMenu);
  const Screen& last = moments.Shot(ShowsText(17, 29, "COPY THIS FILE?"));
  // N at the customer file returns to the menu. The second B copies the customer file, and Esc at
  // the invoice file returns again without undoing that copy. The third B is left from its first
  // question by F10.
  Run({"B", "N", "B", "Y", key::Esc, "B", key::F10});
  EXPECT_TRUE(ShowsMenu(afterNo));
  EXPECT_TRUE(ShowsMenu(afterEsc));
  EXPECT_EQ(ReadFile(driveA / "CUSTOMER.RAN"), "customer data");
  EXPECT_FALSE(fs::exists(driveA / "INVOICE.RAN"));
  EXPECT_TRUE(TextAt(last, 17, 29, "COPY THIS FILE? (Y/N):", 15))
      << "the F10 that left was read at the customer question";
}

TEST_F(BackupScreenTest, DriveErrorsShowTheirBoxAndCopyNothing) {
  WriteFile(dir / "CUSTOMER.RAN", "customer data");
  // A link to itself can never be resolved, so looking at it fails with a different error from
  // that of a path that is not there. That is how BAD DISK and OPEN DOOR are told apart.
  fs::create_symlink(dir / "loop", dir / "loop");
  const struct {
    std::optional<fs::path> driveA;
    int col;
    const char* text;
  } cases[] = {
      {dir / "loop", 25, " ERROR: DRIVE A: -- BAD DISK: "},
      {dir / "gone", 25, " ERROR: DRIVE A: - OPEN DOOR: "},
      {std::nullopt, 23, " ERROR: DRIVE A: - NO SUCH DRIVE: "},
  };
  for (const auto& c : cases) {
    // Erased first, so that the case without a path leaves drive A unmapped.
    session.drives.directories.erase('A');
    if (c.driveA) session.drives.directories['A'] = *c.driveA;
    for (const char* choice : {"B", "C"}) {
      const Screen& box = moments.Shot(ShowsText(23, c.col, c.text));
      const Screen& menu = moments.Shot(kMenu);
      Run({choice, "Y", " ", key::F1});
      EXPECT_TRUE(TextAt(box, 23, c.col, c.text, 207)) << choice;
      EXPECT_TRUE(TextAt(box, 22, 20, "\xC9", 79));
      EXPECT_TRUE(TextAt(box, 24, 59, "\xBC", 79));
      EXPECT_FALSE(box.cursor.visible);
      EXPECT_TRUE(ShowsMenu(menu));
      EXPECT_EQ(SystemBeeps(), 1);
    }
  }
  // Choice C has to find the drive in order before it asks for a listing; with a bad drive the
  // lister is not reached.
  EXPECT_TRUE(lister.listed.empty());
  // Equal to the end iterator: the directory is empty.
  EXPECT_EQ(fs::directory_iterator(driveA.path()), fs::directory_iterator());
}

TEST_F(BackupScreenTest, CopyFailureBoxThenTheMenu) {
  WriteFile(dir / "INVOICE.RAN", "invoice data");  // no CUSTOMER.RAN to copy
  const Screen& box = moments.Shot(kCopyFailure);
  const Screen& menu = moments.Shot(kMenu);
  // Y starts the copy that fails, the blank closes the box, and F1 leaves the menu. No key is
  // there for an invoice question, because a failure ends the choice.
  Run({"B", "Y", " ", key::F1});
  EXPECT_TRUE(TextAt(box, 23, 22, " COPY FAILURE - UNABLE TO COPY FILE: ", 207));
  EXPECT_TRUE(TextAt(box, 22, 19, "\xC9", 79));
  // Unlike the drive error box, this one shows the cursor, right after its text: column 22 and 37
  // characters give 59.
  EXPECT_EQ(box.cursor, (Cursor{23, 59, true, CursorShape::kLowerHalf}));
  EXPECT_TRUE(ShowsMenu(menu));
  EXPECT_EQ(SystemBeeps(), 1);
  EXPECT_FALSE(fs::exists(driveA / "INVOICE.RAN")) << "the file after a failure is skipped";
}

TEST_F(BackupScreenTest, ChoiceCRestoresBothFilesAfterTheDiskChecks) {
  WriteFile(driveA / "CUSTOMER.RAN", "insured customers");
  WriteFile(driveA / "INVOICE.RAN", "insured invoices");
  WriteFile(dir / "CUSTOMER.RAN", "damaged");
  const Screen& first = moments.Shot(kCustomerFromA);
  const Screen& disk = moments.Shot(kDiskQuestion);
  const Screen& second = moments.Shot(kInvoiceFromA);
  const Screen& done = moments.Shot(ShowsText(19, 22, "BACKUPS COMPLETE"));
  const Screen& menu = moments.Shot(kMenu);
  // Each file takes two answers, the copy question and the disk question, and Enter is as good as
  // Y at the latter. The blank closes the final message and F1 leaves the menu.
  Run({"C", "Y", "Y", "Y", key::Enter, " ", key::F1});
  EXPECT_TRUE(TextAt(first, 3, 25, "CONVERT INSURANCE BACKUP FILES", 15));
  EXPECT_TRUE(TextAt(first, 7, 3, "\xC9", 63));
  EXPECT_TRUE(TextAt(first, 20, 77, "\xBC", 63));
  EXPECT_TRUE(TextAt(first, 13, 19, "READY TO COPY 'CUSTOMER.RAN' FROM DRIVE A:", 14));
  EXPECT_TRUE(
      TextAt(first, 15, 11, "Insert Your 'Customer' Insurance Backup Disk Into Drive A:", 15));
  EXPECT_TRUE(TextAt(first, 17, 24, "Copy A:CUSTOMER.RAN File? (Y/N): ", 15));
  EXPECT_EQ(first.cursor.col, 57);
  // The listing is written from the top left corner of the screen, and the disk question is a box
  // drawn over it.
  EXPECT_TRUE(TextAt(disk, 1, 1, "total 8 ", 15));
  EXPECT_TRUE(TextAt(disk, 2, 1, "-rw-r--r-- 1 u u 5 Jan  1 00:00 CUSTOMER.RAN ", 15));
  EXPECT_TRUE(TextAt(disk, 15, 20, " IS THE CORRECT DISK INSTALLED? (Y/N):  ", 15));
  EXPECT_TRUE(TextAt(disk, 14, 18, "\xC9", 79));
  EXPECT_TRUE(TextAt(second, 13, 20, "READY TO COPY 'INVOICE.RAN' FROM DRIVE A:", 14));
  EXPECT_TRUE(
      TextAt(second, 15, 11, "Insert Your 'Invoice'  Insurance Backup Disk Into Drive A:", 15));
  EXPECT_TRUE(TextAt(second, 18, 24, "Copy A:INVOICE.RAN File?  (Y/N): ", 15));
  // The invoice question stands one row lower than the customer one, whose row must have been
  // wiped.
  EXPECT_TRUE(CellsAre(second, 17, 5, 75, ' ', 0));
  EXPECT_TRUE(TextAt(done, 18, 19, "\xC9", 63));
  EXPECT_TRUE(CellsAre(done, 19, 21, 21, ' ', 15));
  EXPECT_TRUE(TextAt(done, 19, 22, "BACKUPS COMPLETE - NO ERRORS DETECTED", 15));
  EXPECT_TRUE(TextAt(done, 20, 26, "Press Any Key To Continue...", 15));
  EXPECT_TRUE(ShowsMenu(menu));
  EXPECT_EQ(ReadFile(dir / "CUSTOMER.RAN"), "insured customers");
  EXPECT_EQ(ReadFile(dir / "INVOICE.RAN"), "insured invoices");
  // The disk is listed once for each file, since the two may come from different disks.
  EXPECT_EQ(lister.listed, (std::vector<fs::path>{driveA.path(), driveA.path()}));
  EXPECT_EQ(SystemBeeps(), 0);
}

TEST_F(BackupScreenTest, ChoiceCNoSkipsTheCustomerFileThenLeavesAtTheInvoiceFile) {
  WriteFile(driveA / "INVOICE.RAN", "insured invoices");
  const Screen& invoice = moments.Shot(kInvoiceFromA);
  // Passing the menu first makes the next shot show the invoice question of the second round and
  // not that of the first.
  moments.After(kMenu);
  const Screen& again = moments.Shot(kInvoiceFromA);
  const Screen& menu = moments.Shot(kMenu);
  // First round: N skips the customer file, Y takes the invoice file, Esc passes the disk check
  // and the blank closes the final message. Second round: Esc skips the customer file as N does,
  // and N at the invoice file leads to the menu, where F1 leaves.
  Run({"C", "N", "Y", key::Esc, " ", "C", key::Esc, "N", key::F1});
  EXPECT_TRUE(TextAt(invoice, 18, 24, "Copy A:INVOICE.RAN File?  (Y/N): ", 15));
  EXPECT_EQ(ReadFile(dir / "INVOICE.RAN"), "insured invoices") << "Esc at the disk check is yes";
  EXPECT_FALSE(fs::exists(dir / "CUSTOMER.RAN"));
  EXPECT_TRUE(TextAt(again, 18, 24, "Copy A:INVOICE.RAN File?  (Y/N): ", 15));
  EXPECT_TRUE(ShowsMenu(menu)) << "N at the invoice question";
}

TEST_F(BackupScreenTest, WrongDiskStartsChoiceCOverAtTheCustomerFile) {
  WriteFile(driveA / "CUSTOMER.RAN", "insured customers");
  WriteFile(driveA / "INVOICE.RAN", "insured invoices");
  // The customer step: wrong disk, then the install message closed by F10, an ordinary key
  // there. Then the customer file is skipped; the invoice step: wrong disk, install message.
  const Screen& install = moments.Shot(kInstallDisk);
  // Asked for after the install message, so this is the customer question that follows the first
  // wrong disk, not the one that opens the choice.
  const Screen& customer = moments.Shot(kCustomerFromA);
  const Screen& invoice = moments.Shot(kInvoiceFromA);
  moments.After(kInstallDisk);
  const Screen& customerAgain = moments.Shot(kCustomerFromA);
  Run({"C", "Y", "N", key::F10, "N", "Y", "N", key::Enter, key::F1});
  EXPECT_TRUE(TextAt(install, 15, 14, " INSTALL CORRECT DISK - Press 'ENTER' When Ready:  ", 15));
  EXPECT_TRUE(TextAt(customer, 17, 24, "Copy A:CUSTOMER.RAN File? (Y/N): ", 15));
  EXPECT_TRUE(TextAt(invoice, 18, 24, "Copy A:INVOICE.RAN File?  (Y/N): ", 15));
  EXPECT_TRUE(TextAt(customerAgain, 17, 24, "Copy A:CUSTOMER.RAN File? (Y/N): ", 15))
      << "the customer question comes back after the invoice step's wrong disk";
  EXPECT_FALSE(fs::exists(dir / "CUSTOMER.RAN"));
  EXPECT_FALSE(fs::exists(dir / "INVOICE.RAN"));
  // Nine keys, nine waits. If the invoice step had gone back to its own question, F1 would have
  // been read there, with the same count; the customerAgain shot tells the two apart.
  EXPECT_EQ(waits, 9) << "the F1 at the customer question left";
}

TEST_F(BackupScreenTest, F1AtTheDiskQuestionLeaves) {
  WriteFile(driveA / "CUSTOMER.RAN", "insured customers");
  const Screen& disk = moments.Shot(kDiskQuestion);
  Run({"C", "Y", key::F1});
  EXPECT_FALSE(fs::exists(dir / "CUSTOMER.RAN"));
  EXPECT_TRUE(TextAt(disk, 15, 20, " IS THE CORRECT DISK INSTALLED? (Y/N):  ", 15))
      << "the F1 that left was read at the disk question";
}

TEST_F(BackupScreenTest, RestoreFromABadBackupKeepsTheDataFile) {
  // The link opens like a file and fails only when read, because nothing is mapped at address 0. A
  // copy that emptied the data file before its first good read would lose the customers here.
  fs::create_symlink("/proc/self/mem", driveA / "CUSTOMER.RAN");  // fails on the first read
  WriteFile(dir / "CUSTOMER.RAN", "the only customers");
  const Screen& box = moments.Shot(kCopyFailure);
  const Screen& menu = moments.Shot(kMenu);
  Run({"C", "Y", "Y", " ", key::F1});
  EXPECT_TRUE(TextAt(box, 23, 22, " COPY FAILURE - UNABLE TO COPY FILE: ", 207));
  EXPECT_TRUE(ShowsMenu(menu));
  EXPECT_EQ(ReadFile(dir / "CUSTOMER.RAN"), "the only customers");
  EXPECT_EQ(SystemBeeps(), 1);
}

TEST_F(BackupScreenTest, ListingScrollsAndShowsCodePage437Names) {
  WriteFile(driveA / "CUSTOMER.RAN", "x");
  lister.pieces.clear();
  for (int i = 1; i <= 30; ++i) lister.pieces.push_back("line " + std::to_string(i) + "\n");
  // C3 and A9 together are one accented letter in UTF-8. The bytes must be held over from one
  // piece to the next to come out as the single code page 437 byte 82.
  lister.pieces.push_back("caf\xC3");  // a name cut in the middle of a character
  lister.pieces.push_back("\xA9.RAN");
  const Screen& disk = moments.Shot(kDiskQuestion);
  Run({"C", "Y", key::F1});
  EXPECT_TRUE(TextAt(disk, 1, 1, "line 7 ", 15)) << "the first lines scrolled away";
  EXPECT_TRUE(TextAt(disk, 24, 1, "line 30 ", 15));
  EXPECT_TRUE(TextAt(disk, 25, 1, "caf\x82.RAN ", 15));
}

TEST_F(BackupScreenTest, ListingThatCannotRunSaysSo) {
  WriteFile(driveA / "CUSTOMER.RAN", "x");
  // No line feed at the end: the error text must still start on a row of its own, row 2, and not
  // run on after the partial output.
  lister.pieces = {"partial"};
  lister.reason = "cannot run ls: No such file or directory";
  const Screen& disk = moments.Shot(kDiskQuestion);
  Run({"C", "Y", key::F1});
  EXPECT_TRUE(TextAt(disk, 1, 1, "partial ", 15));
  EXPECT_TRUE(
      TextAt(disk, 2, 1, "UNABLE TO LIST DRIVE A: cannot run ls: No such file or directory", 15));
}

}  // namespace
}  // namespace tova
