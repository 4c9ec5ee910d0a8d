/*
 * Drives the main menu with scripted keys and checks the screen, the sounds, the settings table
 * and TOVA.CNF in a temporary directory. A test first lines up its moments, which take a picture
 * or run a step when a given text shows, then queues the keys, and then calls RunMainProgram,
 * which returns when the keys have led it out of the menu. Moments are met in the order they were
 * set up, so a second one on the same text means a later showing. Pictures are held by reference
 * and have their content only after the run.
 */
#include "app/main_menu.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "app/save_messages.h"
#include "settings/settings_update.h"
#include "support/closed_directory.h"
#include "support/menu_probe.h"
#include "support/screen_matchers.h"
#include "support/screen_test_names.h"
#include "support/size_limit.h"
#include "support/test_session.h"
#include "testkit/disk.h"

namespace tova {
namespace {

using test::ReadFile;
using test::SizeLimit;

class MainMenu : public ::testing::Test, public test::TestSession {
 protected:
  std::filesystem::path cnf() const { return dir / "TOVA.CNF"; }
  bool HasFile() const { return std::filesystem::exists(cnf()); }
  // Writes the defaults with slot 1 changed, straight to disk: session.settings is not touched,
  // and the program picks the name up when it loads the file. A failed ASSERT here ends this
  // helper, not the test that called it.
  void WriteCnf(const std::string& name) {
    Settings s;
    LoadDefaults(s);
    s[1] = name;
    ASSERT_TRUE(SaveSettings(test::Disk(), s, dir.path()).ok());
  }
};

// The prompt marks the moment when the menu waits for a key. It is 38 characters long from column
// 21, so the typed letter is echoed at column 59.
const test::Showing kMenu = ShowsText(19, 21, "Enter '1st LETTER' Of Your Selection: ");
const test::Showing kExitQuestion = ShowsText(12, 26, "EXIT WITHOUT SAVING? (Y/N): ");

TEST_F(MainMenu, LayoutMatchesItsTable) {
  // Bound before the run and filled when the prompt shows, so the exit box that F10 draws later is
  // not in it.
  const Screen& sc = moments.Shot(kMenu);
  tc.Keys({key::F10});
  RunMainProgram(session);
  // Box corners are code page 437 bytes, C9 top left and BC bottom right. The last argument is the
  // colour, background times 16 plus foreground: 63 is 3 * 16 + 15, bright white on cyan.
  EXPECT_TRUE(TextAt(sc, 1, 7, "\xC9", 63));
  EXPECT_TRUE(TextAt(sc, 3, 72, "\xBC", 63));
  EXPECT_TRUE(CellsAre(sc, 2, 9, 9, ' ', 112));
  EXPECT_TRUE(
      TextAt(sc, 2, 10, " C O N F I G U R E   T O V A - F E L D M A R K   Version 6.4 ", 112));
  EXPECT_TRUE(TextAt(sc, 5, 12, "(Changes Are Saved In 'TOVA.CNF' Upon EXIT With F-10 Key)", 23));
  EXPECT_TRUE(CellsAre(sc, 6, 1, 80, ' ', 31)) << "cleared in bright white on blue";
  EXPECT_TRUE(TextAt(sc, 7, 3, "\xC9", 63));
  EXPECT_TRUE(TextAt(sc, 21, 78, "\xBC", 63));
  const std::pair<std::string, std::string> lines[] = {
      {"BACKUPS -----------", "Create Or Use 'Insurance' & 'BAK' Backup Files."},
      {"CATEGORIES --------", "Rename Sales Categories On Screens & Forms."},
      {"DELETE DATA FILES -", "Completely Erase Customer Or Invoice Data Files."},
      {"LIST DEFAULTS -----", "Print A List Of Current Configured Settings."},
      {"NUMBERS -----------", "Set Starting Customer Num & Num Printed Invoices"},
      {"PRINTING ----------", "Select Methods Of Printing Invoices & Statements"},
      {"RESET -------------", "ReSet ALL Settings To Original Default Status."},
      {"SALES TAX ---------", "Set Sales Tax Percentage Rate & Tax Exemptions."},
  };
  // Eight entries fill rows 9 to 16. A name takes 19 columns from 7, so it ends at 25 and leaves
  // one blank before the text at 27.
  int row = 9;
  for (const auto& [name, text] : lines) {
    EXPECT_TRUE(TextAt(sc, row, 7, name, 14));
    EXPECT_TRUE(TextAt(sc, row, 27, text, 7));
    ++row;
  }
  EXPECT_TRUE(TextAt(sc, 19, 21, "Enter '1st LETTER' Of Your Selection: ", 15));
  EXPECT_TRUE(CellsAre(sc, 19, 59, 59, ' ', 15));
  // The shape is copied from the picture itself, so it cannot make the comparison fail; the
  // position can.
  EXPECT_EQ(sc.cursor, (Cursor{19, 59, true, sc.cursor.shape}));
  EXPECT_TRUE(CellsAre(sc, 24, 1, 80, '_', 23));
  EXPECT_EQ(sc.textAttr, 15) << "the echo colour is bright white on black";
}

TEST_F(MainMenu, EveryLetterStandsAtTheStartOfItsLine) {
  const Screen& sc = moments.Shot(kMenu);
  tc.Keys({key::F10});
  RunMainProgram(session);
  // Takes the positions from the program's own table and holds them against the drawn screen: the
  // span must begin on the letter and end on the last character before a blank, so neither a short
  // nor a long span passes.
  for (const MainMenuEntry& e : MainMenuEntries()) {
    EXPECT_TRUE(TextAt(sc, e.line.row, e.line.first, std::string(1, e.letter), 14)) << e.letter;
    EXPECT_NE(sc.at(e.line.row, e.line.last).ch, ' ') << e.letter << ": the line ends there";
    EXPECT_EQ(sc.at(e.line.row, e.line.last + 1).ch, ' ') << e.letter;
  }
}

TEST_F(MainMenu, EachLetterRunsOneFunctionWhateverItLeavesBehind) {
  const std::string letters = test::LettersOf(MainMenuEntries());
  EXPECT_EQ(letters, "BCDLNPRS");
  // Copies the table with each function replaced by a probe, which notes its letter and leaves
  // another one behind, so no real screen opens.
  const auto menu = test::Probed(MainMenuEntries(), [](MainMenuAction& action, char letter) {
    action.run = test::ProbeFor(letter);
  });
  for (char chosen : letters)
    for (char leftover : letters) {
      // Clears the record for every pair, 8 letters by 8 leftovers. Were the leftover taken as a
      // new choice, ran would hold a second letter.
      test::probe = {"", leftover};
      tc.Keys({std::string(1, chosen), key::F10});
      RunMainProgram(session, menu);
      EXPECT_EQ(test::probe.ran, std::string(1, chosen)) << "left behind: " << leftover;
      // Nothing left over in the keyboard: the letter and F10 were both read by the menu.
      EXPECT_EQ(tc.keyboard.Remaining(), 0u);
    }
}

TEST_F(MainMenu, ExitBoxSavesAndLeavesGreyOnBlack) {
  tc.Keys({key::F10});
  RunMainProgram(session);
  EXPECT_TRUE(TextAt(screen(), 10, 13, "\xC9", 79));
  EXPECT_TRUE(CellsAre(screen(), 11, 15, 67, ' ', 15));
  EXPECT_TRUE(TextAt(screen(), 12, 16, "SAVING ALL SETTINGS TO 'TOVA.CNF' -- ", 15));
  // The notice starts right after the 37 characters at column 16, and 0x80 adds blinking to bright
  // white.
  EXPECT_TRUE(TextAt(screen(), 12, 53, "PLEASE STANDBY", 15 | 0x80));
  EXPECT_EQ(screen().textAttr, 7);
  EXPECT_EQ(ReadFile(cnf()), SettingsFileBytes(session.settings));
}

TEST_F(MainMenu, F1RedrawsWithoutSavingEscSavesOtherKeysBeep) {
  bool fileAfterF1 = true;
  // Six keys are queued, so four left means that both F1 have been taken and nothing that saves
  // has.
  moments.Do(test::KeysLeft(tc.keyboard, 4), [&] { fileAfterF1 = HasFile(); });
  tc.Keys({key::F1, key::F1, "x", key::Enter, key::Esc, key::F10});
  RunMainProgram(session);
  EXPECT_FALSE(fileAfterF1) << "F1 never saves";
  // One beep for x and one for Enter.
  EXPECT_EQ(tc.sound.Beeps(), 2);
  EXPECT_TRUE(HasFile());
}

TEST_F(MainMenu, AfterAnyLetterTheTableIsSavedAndReloadedTrimmed) {
  WriteCnf("   Padded   ");
  bool savedAfterLetter = false;
  // The menu shows before the letter is typed as well. Waiting for the category screen first makes
  // the next moment the return to the menu, after the save.
  moments.After(ShowsText(3, 26, "RENAME ALL SALES CATEGORIES"));
  moments.Do(kMenu, [&] {
    // Slot 1 is the second line of the file, so its value stands between two line ends; blanks
    // around the name would break the match.
    savedAfterLetter = ReadFile(cnf()).find("\r\nPadded\r\n") != std::string::npos;
  });
  tc.Keys({"c", key::F1, key::F10});
  RunMainProgram(session);
  EXPECT_TRUE(savedAfterLetter);
  EXPECT_EQ(session.settings[1], "Padded");
}

// A script sets values while the menu waits: Esc and F10 save what this run changed over
// them, and the menu works with the merged table from then on.
TEST_F(MainMenu, SavesKeepWhatAnotherWriterSetMeanwhile) {
  WriteCnf("Loaded");
  std::string shownAfterEsc;
  const auto script = [&](std::vector<SlotValue> values) {
    EXPECT_EQ(SetSettings(test::Disk(), dir.path(), values).kind, SetOutcome::Kind::kWritten);
  };
  // Both sides change slot 18, while slot 1 is changed by the script alone. At Esc this run's .09
  // wins over .07, and "Script" replaces the "Loaded" that this run never touched.
  moments.Do(kMenu, [&] {
    session.settings[18] = ".09";  // as an editor would have done
    script({{1, "Script"}, {18, ".07"}});
  });
  // The second showing comes after the Esc save, so the merged value is already in the table. The
  // new write of slot 2 must then survive the F10 save.
  moments.Do(kMenu, [&] {
    shownAfterEsc = session.settings[1];
    script({{2, "Later"}});
  });
  tc.Keys({key::Esc, key::F10});
  EXPECT_TRUE(RunMainProgram(session));
  EXPECT_EQ(shownAfterEsc, "Script");
  Settings expected;
  LoadDefaults(expected);
  expected[1] = "Script";
  expected[2] = "Later";
  expected[18] = ".09";
  EXPECT_EQ(session.settings, expected);
  EXPECT_EQ(ReadFile(cnf()), SettingsFileBytes(expected));
}

TEST_F(MainMenu, ResetDeletesTheFileConfirmsAndLoadsDefaultsWithoutRedraw) {
  WriteCnf("Mine");
  bool fileGoneDuringBox = false;
  Screen atBox;
  moments.Do(ShowsText(13, 12, "ALL SETTINGS ARE NOW RESET"), [&] {
    fileGoneDuringBox = !HasFile();
    // A copy, because the live screen goes on changing after this moment.
    atBox = screen();
  });
  const Screen& afterBox = moments.Shot(kMenu);
  // The "n" goes to the message box, where it merely closes it; the reset has been done by then.
  tc.Keys({"r", "n", key::F10});
  RunMainProgram(session);
  EXPECT_TRUE(fileGoneDuringBox) << "the deletion comes before the message";
  const std::string msg = "  ALL SETTINGS ARE NOW RESET TO ORIGINAL DEFAULT SETTINGS:  ";
  EXPECT_TRUE(TextAt(atBox, 13, 10, msg, 15));
  EXPECT_TRUE(TextAt(atBox, 12, 8, "\xC9", 79));
  EXPECT_TRUE(TextAt(afterBox, 13, 7, "NUMBERS -----------", 14)) << "the box is gone";
  EXPECT_TRUE(TextAt(afterBox, 19, 59, " ", 15)) << "the prompt covers the echoed R";
  EXPECT_EQ(session.settings[1], "Sale Cat #1") << "N does not undo the reset";
  // F10 writes the file anew, now with the defaults.
  EXPECT_EQ(ReadFile(cnf()), SettingsFileBytes(session.settings));
}

TEST(SaveFailureWording, FitsTheMessageBox) {
  // A cause without words of its own falls back to its number. EXDEV is turned into text here
  // because error numbers differ between systems.
  const std::pair<int, std::string> cases[] = {
      {ENOSPC, " SETTINGS NOT SAVED - DISK FULL "},
      {EROFS, " SETTINGS NOT SAVED - WRITE-PROTECTED "},
      {EFBIG, " SETTINGS NOT SAVED - FILE TOO LARGE "},
      {EXDEV, " SETTINGS NOT SAVED - ERROR " + std::to_string(EXDEV) + " "},
  };
  for (const auto& [error, text] : cases) {
    std::string message = SaveFailureMessage(Status{error});
    EXPECT_EQ(message, text);
    EXPECT_LE(message.size(), 42u);
  }
}

TEST_F(MainMenu, FailedSaveIsShownTheTableKeptAndF10StaysInTheMenu) {
  WriteCnf("Old");
  const std::string oldBytes = ReadFile(cnf());
  // Set after WriteCnf, which has to succeed. Ten bytes do not even hold the version line, so a
  // save of the table fails until the limit is lifted.
  SizeLimit limit(10, /*ignoreSignal=*/false);                // the signal as the program finds it
  moments.Do(kMenu, [&] { session.settings[1] = "Typed"; });  // as an editor would have done
  const Screen& atMessage = moments.Shot(ShowsText(20, 22, " SETTINGS NOT SAVED"));
  moments.Do(kMenu, [&] { EXPECT_EQ(ReadFile(cnf()), oldBytes) << "the old file stays intact"; });
  // Skips ahead to the exit question, so that the limit is lifted at the menu that follows "n" and
  // not before the second failure.
  moments.After(kExitQuestion);
  moments.Do(kMenu, [&] { limit.Lift(); });
  // Esc: the save fails; a key on the message; F10: the save fails again, N stays in the
  // menu; F10 once the disk takes the file.
  tc.Keys({key::Esc, " ", key::F10, "n", key::F10});
  EXPECT_TRUE(RunMainProgram(session));
  EXPECT_TRUE(TextAt(atMessage, 20, 22, " SETTINGS NOT SAVED - FILE TOO LARGE ", 15));
  EXPECT_EQ(tc.sound.Count(test::SoundKind::kSystemBeep), 2);
  // A good save reloads the table from the file. After a failed one that would lose what the user
  // typed, so the table must stay.
  EXPECT_EQ(session.settings[1], "Typed") << "the old file was not reloaded over the table";
  EXPECT_EQ(ReadFile(cnf()), SettingsFileBytes(session.settings));
}

// Another writer holds the file: the save after a letter shows the exit save's notice while it
// waits, and then why it failed. A save that need not wait shows none.
TEST_F(MainMenu, ASaveThatWaitsForAnotherWriterSaysSo) {
  WriteCnf("Old");
  // Short, so that the test does not sit through the normal wait.
  session.settingsFile.lockWait = std::chrono::milliseconds(20);
  // flock belongs to the open file, not to the process, so this separate descriptor blocks the
  // program's own save although both run in one process.
  const int holder = ::open(cnf().c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_EQ(::flock(holder, LOCK_EX), 0);
  const std::string inUse = SaveFailureMessage(Status{kSettingsInUse});
  const int col = (80 - static_cast<int>(inUse.size())) / 2;
  const Screen& atMessage = moments.Shot(ShowsText(20, col, inUse));
  // Closing the descriptor gives up the lock before the second Esc, whose save then has nothing to
  // wait for.
  moments.Do(kMenu, [&] { ::close(holder); });
  const Screen& atLaterMenu = moments.Shot(kMenu);
  tc.Keys({key::Esc, " ", key::Esc, key::F10});
  EXPECT_TRUE(RunMainProgram(session));
  EXPECT_TRUE(TextAt(atMessage, 12, 53, "PLEASE STANDBY", 15 | 0x80));
  EXPECT_FALSE(TextAt(atLaterMenu, 12, 53, "PLEASE STANDBY"));
}

// A disk that stays full: after the failed exit save the user can still leave, without saving,
// by Y at the question in the exit box; any other answer goes back to the menu.
TEST_F(MainMenu, AfterAFailedExitSaveYLeavesWithoutSaving) {
  WriteCnf("Old");
  const std::string oldBytes = ReadFile(cnf());
  SizeLimit limit(10, /*ignoreSignal=*/false);  // the signal as the program finds it
  const Screen& atQuestion = moments.Shot(kExitQuestion);
  // The prompt on row 19 lies outside the exit box and can stay visible under the question, so the
  // menu counts as back only when the question is gone.
  const Screen& afterEsc = moments.Shot(test::Without(kMenu, kExitQuestion));
  // The first F10 fails and asks; x is refused with a beep and Esc returns to the menu. The second
  // F10 fails again, and y leaves.
  tc.Keys({key::F10, "x", key::Esc, key::F10, "y"});
  EXPECT_FALSE(RunMainProgram(session)) << "left without saving";
  EXPECT_TRUE(TextAt(atQuestion, 12, 26, "EXIT WITHOUT SAVING? (Y/N): ", 15));
  // The saving notice began at column 16, left of the question, so these cells show that it was
  // wiped before the question was written.
  EXPECT_TRUE(CellsAre(atQuestion, 12, 15, 25, ' ', 15)) << "the standby notice is gone";
  EXPECT_EQ(atQuestion.cursor, (Cursor{12, 54, true, atQuestion.cursor.shape}));
  EXPECT_TRUE(TextAt(atQuestion, 20, 22, " SETTINGS NOT SAVED - FILE TOO LARGE ", 15));
  EXPECT_TRUE(TextAt(afterEsc, 19, 21, "Enter '1st LETTER' Of Your Selection: ", 15))
      << "Esc goes back to the menu";
  EXPECT_EQ(tc.sound.Beeps(), 1) << "x is refused";
  EXPECT_EQ(tc.sound.Count(test::SoundKind::kSystemBeep), 2);
  EXPECT_EQ(screen().textAttr, 7) << "leaves grey on black, as a saved exit does";
  EXPECT_EQ(ReadFile(cnf()), oldBytes);
}

// R when TOVA.CNF cannot be deleted: the user is told, the file and the table stay, and the
// menu comes back as it was, nothing saved.
TEST_F(MainMenu, AResetThatCannotDeleteTellsTheUserAndChangesNothing) {
  WriteCnf("Mine");
  const std::string oldBytes = ReadFile(cnf());
  // Made after the file is written and read, and in force until the test ends, so the deletion
  // behind R is refused.
  test::ClosedDirectory closed(dir.path());
  if (!closed.closed()) GTEST_SKIP() << "this file system cannot close a directory to root";
  const Screen& menu = moments.Shot(kMenu);
  const Screen& atMessage = moments.Shot(ShowsText(20, 22, " SETTINGS NOT RESET"));
  const Screen& afterKey = moments.Shot(kMenu);
  // The blank answers the message. F1 and F10 then show that the menu still takes keys and can be
  // left.
  tc.Keys({"r", " ", key::F1, key::F10});
  RunMainProgram(session);
  EXPECT_TRUE(TextAt(atMessage, 20, 22, " SETTINGS NOT RESET - ACCESS DENIED ", 15));
  // The refused reset beeps once; leaving by F10 adds no failure of its own.
  EXPECT_EQ(tc.sound.Count(test::SoundKind::kSystemBeep), 1);
  EXPECT_EQ(afterKey, menu) << "the menu as it was, the message gone";
  EXPECT_EQ(session.settings[1], "Mine");
  EXPECT_EQ(ReadFile(cnf()), oldBytes);
}

}  // namespace
}  // namespace tova
