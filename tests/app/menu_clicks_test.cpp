// Clicks on the lines of the letter menus and on the key hints.
#include <gtest/gtest.h>

#include <functional>
#include <span>

#include "app/main_menu.h"
#include "datafiles/backup_screen.h"
#include "datafiles/deletion_screen.h"
#include "editors/character_set.h"
#include "editors/printing_menu.h"
#include "screen/input.h"
#include "support/test_session.h"

namespace tova {
namespace {

namespace key = test::key;
using Menu = std::function<void(Session&)>;

bool Shows(const Screen& screen, std::string_view text) {
  for (int row = 1; row <= Screen::kRows; ++row)
    if (screen.Text(row).find(text) != std::string::npos) return true;
  return false;
}

struct Click {
  int row;
  int col;
  std::string_view opens;  // a text of the screen the click leads to
};

// Each click in a fresh session: the click, then keys that lead out of
// whatever it opened. What the screen shows at the wait after the click; a click that leaves
// the menu as it was (opens the menu's own text, stays) sounds nothing either.
void ExpectClicks(const Menu& menu, std::string_view stays, std::span<const Click> clicks,
                  const std::vector<std::string>& after) {
  for (const Click& c : clicks) {
    test::TestSession ts;
    ts.tc.keyboard.Add(Input::Click(c.row, c.col));
    for (const std::string& k : after) ts.tc.keyboard.Add(k);
    Screen shot;
    int beeps = -1;
    ts.moments.Do(test::KeysLeft(ts.tc.keyboard, after.size()), [&] {
      shot = ts.screen();
      beeps = static_cast<int>(ts.tc.sound.events.size());
    });
    menu(ts.session);
    EXPECT_TRUE(Shows(shot, c.opens)) << c.row << "," << c.col << " should open " << c.opens;
    if (c.opens == stays) {
      EXPECT_EQ(beeps, 0) << c.row << "," << c.col;
    }
  }
}

TEST(MenuClicks, MainMenuLinesAreTheirLettersOtherCellsNothing) {
  const Click clicks[] = {
      {9, 7, "BACKUP FILES"},
      {10, 8, "RENAME ALL SALES CATEGORIES"},
      {11, 74, "DELETION OF DATA FILES"},  // the last cell of the description
      {12, 26, "HIT 'ENTER' WHEN YOUR PRINTER IS READY"},
      {13, 40, "SET STARTING NUMBERS & COPIES"},
      {14, 30, "SET UP FOR VARIOUS KINDS OF PRINTING"},
      {15, 20, "ALL SETTINGS ARE NOW RESET"},
      {16, 7, "CONFIGURE SALES TAX SETTINGS"},
      // beside the lines, the frame, the title, the prompt: still the menu
      {9, 6, "Enter '1st LETTER'"},
      {11, 75, "Enter '1st LETTER'"},
      {17, 10, "Enter '1st LETTER'"},
      {7, 3, "Enter '1st LETTER'"},
      {2, 20, "Enter '1st LETTER'"},
      {19, 30, "Enter '1st LETTER'"},
      {24, 5, "Enter '1st LETTER'"},
      {25, 40, "Enter '1st LETTER'"},
  };
  ExpectClicks([](Session& s) { RunMainProgram(s); }, "Enter '1st LETTER'", clicks,
               {key::F1, key::F1, key::F1, key::F10});
}

TEST(MenuClicks, TheKeyHintsAreF1AndF10) {
  test::TestSession ts;
  ts.tc.Keys({Input::Click(25, 2), Input::Click(25, 19), Input::Click(25, 79)});
  RunMainProgram(ts.session);  // F1 twice redraws; F10 ends it
  EXPECT_EQ(ts.tc.keyboard.Remaining(), 0u);
  EXPECT_TRUE(std::filesystem::exists(ts.dir / "TOVA.CNF"));

  test::TestSession editor;  // F1 on a settings screen: it is left, back at the menu
  editor.tc.Keys({"c", Input::Click(25, 10), Input::Click(25, 62)});
  RunMainProgram(editor.session);
  EXPECT_EQ(editor.tc.keyboard.Remaining(), 0u);
}

TEST(MenuClicks, PrintingMenuLines) {
  const Click clicks[] = {
      {10, 9, "YOUR ADDRESS & PAGE HEADING DATA"},
      {11, 70, "YOUR END OF PAGE 'FOOTER' DATA"},
      {13, 20, "USE PLAIN PAPER OR PRINTED STATIONERY"},
      {14, 20, "USE WINDOW ENVELOPES OR MAILING LABELS"},
      {16, 20, "SET UP 'TOVA.EXE' TO USE GRAPHIC OR TEXT CHARACTERS"},
      {17, 20, "Use 'DOUBLE-WIDE' Print In Page Headings?"},
      {12, 20, "SET UP FOR VARIOUS KINDS OF PRINTING"},  // the blank row between
      {19, 30, "SET UP FOR VARIOUS KINDS OF PRINTING"},  // the prompt
  };
  ExpectClicks(PrintingMenu, "SET UP FOR VARIOUS KINDS OF PRINTING", clicks, {key::F1, key::F1});
}

TEST(MenuClicks, BackupMenuLines) {
  const Click clicks[] = {
      {9, 20, "CONVERT BACKUP FILES TO DATA FILES"},
      {11, 20, "CREATE INSURANCE BACKUP FILES"},
      {13, 20, "CONVERT INSURANCE BACKUP FILES"},
      {3, 35, "Make Your Selection: (A/B/C)"},  // the title starts with B too
  };
  ExpectClicks(BackupScreen, "Make Your Selection: (A/B/C)", clicks, {key::F1, key::F1});
}

TEST(MenuClicks, DeletionChoiceLines) {
  const Click clicks[] = {
      {8, 20, "DELETE 'CUSTOMER.RAN' FILE --- ARE YOU SURE?"},
      {10, 20, "DELETE 'INVOICE.RAN' FILE --- ARE YOU SURE?"},
      {9, 20, "Enter 1st LETTER Of Your Selection"},
  };
  // The tones of the last question sound after the click: count only up to it.
  for (const Click& c : clicks) {
    test::TestSession ts;
    ts.tc.Keys({"C", Input::Click(c.row, c.col), key::F1, key::F1});
    const Screen& shot = ts.moments.Shot(test::KeysLeft(ts.tc.keyboard, 2));  // after the click
    DeletionScreen(ts.session);
    EXPECT_TRUE(Shows(shot, c.opens)) << c.row;
  }
  test::TestSession quit;  // Q's line: the screen is left at once
  quit.tc.Keys({"C", Input::Click(12, 20)});
  DeletionScreen(quit.session);
  EXPECT_EQ(quit.tc.keyboard.Remaining(), 0u);
}

TEST(MenuClicks, CharacterSetExampleRowsAreTheirSets) {
  struct SetClick {
    int row;
    int col;
    std::string_view stored;  // slots 14, 15 and 16; empty: nothing chosen
  };
  const SetClick clicks[] = {
      {13, 3, "\xC4\xB1\xB1"},
      {13, 34, "\xC4\xB1\xB1"},
      {17, 10, "\xC4\xDB\xDB"},
      {21, 20, "\xC4\xF0\xF0"},
      {13, 45, "=\\/"},
      {17, 76, "-<>"},
      {21, 50, "-||"},
      {13, 40, ""},  // between the halves
      {12, 10, ""},  // the rule above a set's row
      {15, 10, ""},
      {13, 77, ""},
      {6, 30, ""},
  };
  for (const SetClick& c : clicks) {
    test::TestSession ts;
    ts.session.settings[14] = ts.session.settings[15] = ts.session.settings[16] = "x";
    ts.tc.Keys({"C", Input::Click(c.row, c.col)});
    if (c.stored.empty()) ts.tc.Keys({key::F1});
    CharacterSetScreen(ts.session);
    const std::string stored =
        ts.session.settings[14] + ts.session.settings[15] + ts.session.settings[16];
    EXPECT_EQ(stored, c.stored.empty() ? "xxx" : c.stored) << c.row << "," << c.col;
    EXPECT_EQ(ts.tc.sound.Beeps(), 0);
  }
}

}  // namespace
}  // namespace tova
