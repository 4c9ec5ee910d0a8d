/*
 * Exercises two screens built alike: an A/B choice, then for one of the answers a small number
 * entry that repeats until the value is in range. PaperScreen asks for a start line after B, and
 * EnvelopeScreen asks for a tab position after A; the other answer stores fixed values without
 * asking. The tests capture both stages, run lists of refused and accepted entries, and compare
 * the stored strings and the number of beeps.
 */
#include "editors/paper_envelope.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editors/layout_check.h"
#include "support/screen_script.h"
#include "support/screen_test_names.h"

namespace tova {
namespace {

class PaperEnvelope : public test::ScreenScript {
 protected:
  // Each entry typed into an emptied field and ended with Enter.
  void Entries(const std::vector<std::string>& entries) {
    // An empty entry queues just the Enter, which is how the tests submit a field with nothing in
    // it.
    for (const std::string& e : entries) {
      tc.Type(e);
      tc.Keys({key::Enter});
    }
  }
};

constexpr TextLine kPaperLayout[] = {
    {4, 22, 15, "USE PLAIN PAPER OR PRINTED STATIONERY"},
    {6, 8, 14, "TOVA.EXE offers the ability to print  Invoices and Statements on"},
    {7, 8, 14, "ordinary  8.5 x 11  continous form computer paper, upon which it"},
    {8, 8, 14, "creates a kind of Letterhead containing your return address.    "},
    {10, 8, 14, "But it also has the ability to skip printing the Letterhead and "},
    {11, 8, 14, "allow the use of Pre-Printed User's Stationery for the printing "},
    {12, 8, 14, "of Invoices and Statements (providing the Pre-Printed Letterhead"},
    {13, 8, 14, "is completely contained within the top 15 lines of a page).     "},
    {15, 12, 7, "A - Use Blank Unprinted Paper for Invoices & Statements "},
    {16, 12, 7, "B - Use Pre-Printed Stationery for Invoices & Statements"},
    {18, 26, 15, "MAKE YOUR SELECTION - (A/B): "},
};
// The test types a lower-case b, yet row 18 must show a capital B. The two dashes are the empty
// two-column field for the line number.
constexpr TextLine kStartLineLayout[] = {
    {18, 55, 15, "B"},
    {20, 14, 14, "BEGIN PRINTING HOW MANY LINES DOWN FROM TOP OF PAGE?"},
    {21, 24, 15, "Make Your Selection (0 to 15): "},
    {21, 57, 15, "--"},
};

TEST_F(PaperEnvelope, PaperLayoutMatchesItsTable) {
  Screen entry;
  // Starts from YES, so finding NO during the question shows that the letterhead setting is stored
  // before the start line is entered.
  bool letterheadOffWhileAsking = false;
  s[slot::kUseLetterhead] = "YES";
  const Screen& choice = moments.Shot(ShowsText(4, 22, "USE PLAIN PAPER OR PRINTED STATIONERY"));
  // A callback is used here because the setting has to be read at the same moment as the screen is
  // copied; a look after the run couldn't tell when it changed.
  moments.Do(ShowsText(21, 24, "Make Your Selection (0 to 15): "), [&] {
    entry = screen();
    letterheadOffWhileAsking = s[slot::kUseLetterhead] == "NO";
  });
  tc.Keys({"b", key::Enter});
  PaperScreen(session);
  EXPECT_TRUE(LinesAt(choice, kPaperLayout));
  EXPECT_TRUE(CellsAre(choice, 1, 1, 80, ' ', 31));
  EXPECT_TRUE(TextAt(choice, 2, 5, "\xC9", 63));
  EXPECT_TRUE(TextAt(choice, 23, 74, "\xBC", 63));
  EXPECT_TRUE(CellsAre(choice, 20, 7, 72, ' ', 0)) << "no prompt before B";
  EXPECT_EQ(choice.cursor, (Cursor{18, 55, true, choice.cursor.shape}));
  EXPECT_EQ(choice.textAttr, 15);
  EXPECT_TRUE(LinesAt(entry, kStartLineLayout));
  EXPECT_EQ(entry.cursor.row, 21);
  EXPECT_EQ(entry.cursor.col, 57);
  EXPECT_TRUE(letterheadOffWhileAsking);
}

TEST_F(PaperEnvelope, PlainPaperStoresYesAndLineZeroWithoutAsking) {
  // Both slots begin with the opposite of what A stores, so neither expectation can be met by a
  // leftover value.
  s[slot::kUseLetterhead] = "NO";
  s[slot::kStartLine] = "12";
  tc.Keys({"a"});
  PaperScreen(session);
  EXPECT_EQ(s[slot::kUseLetterhead], "YES");
  EXPECT_EQ(s[slot::kStartLine], "0");
}

TEST_F(PaperEnvelope, StartLineAbove15IsRefusedUntilAnAcceptableEntry) {
  // All entries but the last are above 15 and refused. An empty entry is accepted and stored as
  // empty, and "07" keeps its leading zero.
  const struct {
    std::vector<std::string> entries;
    std::string stored;
  } cases[] = {
      {{"16", "99", "15"}, "15"},
      {{"20", ""}, ""},
      {{"0"}, "0"},
      {{"07"}, "07"},
  };
  int beepsSeen = 0, emptiedAfterBeep = 0;
  // A beep count that differs from the last one seen means an entry was refused since the previous
  // key wait; at that wait the field must already show two dashes again.
  tc.keyboard.OnRead([&] {
    if (tc.sound.Beeps() == beepsSeen) return;
    beepsSeen = tc.sound.Beeps();
    emptiedAfterBeep += TextAt(screen(), 21, 57, "--", 15) ? 1 : 0;
  });
  for (const auto& c : cases) {
    s[slot::kStartLine] = "9";
    tc.sound.events.clear();
    // Reset together with the sound events. After the first case beepsSeen is 2, and comparing
    // that with a fresh count of 0 would look like another refusal.
    beepsSeen = emptiedAfterBeep = 0;
    tc.Keys({"B"});
    Entries(c.entries);
    PaperScreen(session);
    // For "16", "99", "15" this gives 2, and each of those refusals must also have emptied the
    // field.
    const int refused = static_cast<int>(c.entries.size()) - 1;
    EXPECT_EQ(s[slot::kStartLine], c.stored);
    EXPECT_EQ(tc.sound.Beeps(), refused);
    EXPECT_EQ(emptiedAfterBeep, refused) << "each retry starts from an empty field";
  }
}

TEST_F(PaperEnvelope, AnyKeyEndsTheEntryAndLettersAreRefused) {
  // At the A/B choice F1, F10 and Esc change nothing, but once the number field is open they store
  // what has been typed, as Up does.
  for (const std::string& end : {key::F1, key::F10, key::Esc, key::Up}) {
    tc.sound.events.clear();
    tc.Keys({"B", "x", "4", end});
    PaperScreen(session);
    EXPECT_EQ(s[slot::kStartLine], "4");
    EXPECT_EQ(tc.sound.Count(test::SoundKind::kBell), 1) << "the letter rings the field's bell";
  }
}

TEST_F(PaperEnvelope, F1F10AndEscAtTheChoiceChangeNothing) {
  for (auto screenFn : {PaperScreen, EnvelopeScreen})
    for (const std::string& k : {key::F1, key::F10, key::Esc}) {
      // The whole settings object is copied and compared, so a change to a slot that has nothing
      // to do with these screens would also fail.
      const Settings before = s;
      tc.Keys({k});
      screenFn(session);
      EXPECT_EQ(s, before);
      EXPECT_EQ(tc.keyboard.Remaining(), 0u);
    }
}

// The last prompt has 29 characters from column 26, so the answer is read at column 55.
constexpr TextLine kEnvelopeLayout[] = {
    {4, 21, 15, "USE WINDOW ENVELOPES OR MAILING LABELS"},
    {6, 8, 14, "TOVA offers the ability to use Mailing Labels or Window Envelopes"},
    {7, 8, 14, "for mailing out your Invoices, Customer Statements, and Reports. "},
    {9, 8, 14, "With Window Envelopes, the Customer's Address  must be positioned"},
    {10, 8, 14, "on the TOVA form  in such a manner that  (when the form is folded"},
    {11, 8, 14, "properly) the address will show through the envelope's window.   "},
    {13, 8, 14, "This routine allows you to set the Left/Right, or TAB position of"},
    {14, 8, 14, "where the Address will be printed on the various forms. This will"},
    {15, 8, 14, "allow TOVA to be used with many different styles of Envelopes.   "},
    {17, 19, 15, "A - Use Window Envelopes For Mailing Forms"},
    {18, 19, 15, "B - Use Mailing Labels For Mailing Forms  "},
    {20, 26, 15, "MAKE YOUR SELECTION - (A/B): "},
};

TEST_F(PaperEnvelope, EnvelopeLayoutMatchesItsTable) {
  const Screen& choice = moments.Shot(ShowsText(4, 21, "USE WINDOW ENVELOPES OR MAILING LABELS"));
  const Screen& entry = moments.Shot(ShowsText(21, 18, "Enter TAB Position For Address"));
  tc.Keys({"a", key::Enter});
  EnvelopeScreen(session);
  EXPECT_TRUE(LinesAt(choice, kEnvelopeLayout));
  EXPECT_TRUE(TextAt(choice, 2, 5, "\xC9", 63));
  EXPECT_TRUE(TextAt(choice, 23, 75, "\xBC", 63));
  EXPECT_TRUE(CellsAre(choice, 21, 7, 73, ' ', 0)) << "no prompt before A";
  EXPECT_EQ(choice.cursor, (Cursor{20, 55, true, choice.cursor.shape}));
  EXPECT_TRUE(TextAt(entry, 21, 18, "Enter TAB Position For Address - (1 to 45): ", 15));
  // The 44-character prompt ends at column 61; column 62 stays blank and the two-column field
  // starts at 63.
  EXPECT_TRUE(TextAt(entry, 21, 62, " --", 15));
  EXPECT_EQ(entry.cursor.col, 63);
}

TEST_F(PaperEnvelope, AddressPositionRangeLoop) {
  // The range is 1 to 45, so 0, 00, 46 and 99 are refused before 45 is taken: five entries, four
  // beeps. Unlike the start line, an empty entry is stored as 1, also after a refused 50.
  const struct {
    std::vector<std::string> entries;
    std::string stored;
  } cases[] = {
      {{"0", "00", "46", "99", "45"}, "45"},
      {{"07"}, "07"},
      {{""}, "1"},
      {{"1"}, "1"},
      {{"50", ""}, "1"},
  };
  for (const auto& c : cases) {
    // The value 30 is in range but expected by none of the cases, so a run that stored nothing
    // would fail.
    s[slot::kEnvelopeTab] = "30";
    tc.sound.events.clear();
    tc.Keys({"A"});
    Entries(c.entries);
    EnvelopeScreen(session);
    EXPECT_EQ(s[slot::kEnvelopeTab], c.stored);
    EXPECT_EQ(tc.sound.Beeps(), static_cast<int>(c.entries.size()) - 1);
  }
}

TEST_F(PaperEnvelope, MailingLabelsStoreOneWithoutAsking) {
  // The label choice must replace this position with 1 after the single key, with no entry field
  // opened.
  s[slot::kEnvelopeTab] = "30";
  tc.Keys({"b"});
  EnvelopeScreen(session);
  EXPECT_EQ(s[slot::kEnvelopeTab], "1");
}

}  // namespace
}  // namespace tova
