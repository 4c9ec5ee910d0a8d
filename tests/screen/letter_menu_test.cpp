/*
 * Checks a menu that waits for one of its letters and points to the entry chosen, and the
 * arithmetic that turns drawn menu lines into spans of screen cells.
 */
#include "screen/letter_menu.h"

#include <gtest/gtest.h>

#include "support/screen_matchers.h"
#include "testkit/test_console.h"

namespace tova {
namespace {

namespace key = test::key;
using test::TextAt;

class LetterMenu : public ::testing::Test {
 protected:
  test::TestConsole tc;
  Ui ui{tc.console};
};

// Picked holds a pointer into this array, so the tests compare addresses and the entries must
// outlive the result.
constexpr MenuEntry<int> kMenu[] = {{'A', 1}, {'C', 3}, {'Q', 0}};

TEST_F(LetterMenu, OffersExactlyItsLettersAndNamesOneEntry) {
  tc.screen().cursor = Cursor{5, 10, true, CursorShape::kLowerHalf};
  tc.Keys({"b", key::Enter, key::Up, "c"});
  const Picked<int> picked = ChooseFrom(ui, kMenu);
  ASSERT_NE(picked.entry, nullptr);
  EXPECT_EQ(picked.entry, &kMenu[1]);
  EXPECT_EQ(picked.ending, Ending::kAccepted);
  EXPECT_EQ(tc.sound.Beeps(), 3) << "b, Enter and Up are no letters of this menu";
  EXPECT_TRUE(TextAt(tc.screen(), 5, 10, "C")) << "the letter is echoed as a capital";
}

TEST_F(LetterMenu, EscF1AndF10PickNothingUnlessEscStandsForALetter) {
  const struct {
    std::string key;
    // With 'C' here Esc picks that entry, yet the ending still says kEsc, so a caller must look at
    // entry as well. F1 and F10 pick nothing either way.
    char escapeLetter;
    Ending ending;
    const MenuEntry<int>* entry;
  } cases[] = {
      {key::Esc, 0, Ending::kEsc, nullptr}, {key::Esc, 'C', Ending::kEsc, &kMenu[1]},
      {key::F1, 'C', Ending::kF1, nullptr}, {key::F10, 'C', Ending::kF10, nullptr},
      {key::F10, 0, Ending::kF10, nullptr},
  };
  for (const auto& c : cases) {
    tc.Keys({c.key});
    const Picked<int> picked = ChooseFrom(ui, kMenu, c.escapeLetter);
    EXPECT_EQ(picked.ending, c.ending);
    EXPECT_EQ(picked.entry, c.entry);
  }
  EXPECT_EQ(tc.sound.events.size(), 0u);
}

TEST(MenuLineSpans, CoverTheDrawnLineWithItsCentringResolved) {
  constexpr TextLine centred = {10, 0, 14, "HEADER ----- Top"};  // 16 characters from 32
  constexpr TextLine name = {9, 7, 14, "BACKUPS ---"};
  constexpr TextLine text = {9, 27, 7, "Create"};
  constexpr ScreenSpan a = SpanOf(centred, 'H');
  // Runs from the name's first column to the text's last, 27 + 6 - 1 = 32. The gap between them
  // belongs to it too: the name ends at 17, yet column 20 is held.
  constexpr ScreenSpan b = SpanOf(name, text, 'B');
  EXPECT_EQ((std::pair{a.first, a.last}), (std::pair{32, 47}));
  EXPECT_EQ((std::pair{b.first, b.last}), (std::pair{7, 32}));
  EXPECT_TRUE(b.Holds(9, 20));
  EXPECT_FALSE(b.Holds(10, 20));
  EXPECT_FALSE(ScreenSpan{}.Holds(0, 0)) << "an entry without a line of its own";
}

}  // namespace
}  // namespace tova
