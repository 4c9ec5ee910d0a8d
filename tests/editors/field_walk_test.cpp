/*
 * Tests the walk through a screen's input fields and its helpers without a real screen around
 * them. The walk tests share three fields of width 5, bound to slots 1 to 3 on rows 8 to 10. Run()
 * notes the slot of each field as the walk enters it, so the order of the notes shows what each
 * queued key did. Keys are queued before Run(), which returns how the walk ended.
 */
#include "editors/field_walk.h"

#include <gtest/gtest.h>

#include <vector>

#include "screen/primitives.h"
#include "support/screen_matchers.h"
#include "support/test_session.h"

namespace tova {
namespace {

using test::TextAt;
namespace key = test::key;

constexpr FieldSpec kFields[] = {
    {1, 8, 54, 5, chars::kAll, 14},
    {2, 9, 54, 5, chars::kAll, 14},
    {3, 10, 54, 5, chars::kAll, 14},
};

// The field is the last run of dashes, wherever the line stands and whatever dashes its
// prompt has.
TEST(FieldOf, IsTheLastRunOfDashesOfItsLine) {
  struct Case {
    TextLine line;
    int col;
    int width;
  };
  // In the second line the dashes of the prompt do not count: the last run starts 12 characters
  // in, so 10 + 12 = 22, and the blanks after it are ignored.
  const Case cases[] = {
      {{4, 10, 7, "Name: -----"}, 16, 5},
      {{4, 10, 7, "Re-order--- ----  "}, 22, 4},
      {{4, 10, 7, "---"}, 10, 3},
      {{4, 0, 7, "Rate: ------"}, 40, 6},  // centred: a 12-wide line starts in column 34
  };
  for (const Case& c : cases) {
    const FieldSpec f = FieldOf(c.line, 9, chars::kDigits, 15);
    EXPECT_EQ(f.col, c.col) << c.line.text;
    EXPECT_EQ(f.width, c.width) << c.line.text;
    EXPECT_EQ(f.row, 4);
    EXPECT_EQ(f.slot, 9);
  }
}

class Walk : public ::testing::Test, public test::TestSession {
 protected:
  Walk() {
    s[1] = "one";
    s[2] = "two";
    s[3] = "three";
  }
  // The slot of each field as it was entered, in order.
  WalkEnd Run(WalkRules rules = {}) {
    // The rules are a copy, so the hook set here does not reach the caller's object; it takes the
    // place of a before hook given by the test.
    rules.before = [this](Session&, const FieldSpec& f) { visited.push_back(f.slot); };
    return WalkFields(session, kFields, rules);
  }
  Settings& s = session.settings;
  std::vector<int> visited;
};

TEST_F(Walk, EveryOtherEndingKeyGoesForwardAndThePastLastEnds) {
  tc.Keys({key::Esc, key::Down, key::PgUp});
  EXPECT_EQ(Run(), WalkEnd::kPastLast);
  EXPECT_EQ(visited, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(tc.keyboard.Remaining(), 0u) << "PgUp on the last field ended the walk";
}

TEST_F(Walk, UpGoesBackAndBeepsOnTheFirstField) {
  // Enter goes to field 2 and Up back to 1. The second Up beeps and enters field 1 again, which is
  // why 1 is noted twice before the last three Enters run to the end.
  tc.Keys({key::Enter, key::Up, key::Up, key::Enter, key::Enter, key::Enter});
  EXPECT_EQ(Run(), WalkEnd::kPastLast);
  EXPECT_EQ(visited, (std::vector<int>{1, 2, 1, 1, 2, 3}));
  EXPECT_EQ(tc.sound.Beeps(), 1);
}

TEST_F(Walk, UpOnTheFirstFieldCanBeSilent) {
  tc.Keys({key::Up, key::Enter, key::Enter, key::Enter});
  WalkRules rules;
  rules.beepOnFirstUp = false;
  Run(rules);
  EXPECT_EQ(visited, (std::vector<int>{1, 1, 2, 3}));
  EXPECT_EQ(tc.sound.Beeps(), 0);
}

TEST_F(Walk, F1AndF10LeaveAtOnceKeepingWhatWasTyped) {
  for (auto [k, end] : {std::pair{key::F1, WalkEnd::kF1}, std::pair{key::F10, WalkEnd::kF10}}) {
    // Both rounds use the same fixture, so the notes of the F1 round must go before F10 is tried.
    visited.clear();
    tc.keyboard.Add(key::CtrlEnd);
    // The two blanks fill the field to its width of 5; storing must drop them again.
    tc.Type("uno  ");
    tc.Keys({key::Enter, key::CtrlEnd});
    tc.Type("dos");
    tc.Keys({k});
    EXPECT_EQ(Run(), end);
    EXPECT_EQ(visited, (std::vector<int>{1, 2}));
    EXPECT_EQ(s[1], "uno") << "trailing blanks removed";
    EXPECT_EQ(s[2], "dos") << "the field F1/F10 was pressed in keeps its text";
    EXPECT_EQ(s[3], "three");
  }
}

TEST_F(Walk, ACustomStoreReplacesTheTrim) {
  tc.Keys({key::Enter, key::Enter, key::Enter});
  WalkRules rules;
  // The function gets the text as edited and alone decides what is stored; the brackets prove that
  // its result was kept.
  rules.store = [](Session& ss, const FieldSpec& f, const std::string& edited) {
    ss.settings[f.slot] = "[" + edited + "]";
  };
  Run(rules);
  EXPECT_EQ(s[1], "[one]");
  EXPECT_EQ(s[3], "[three]");
}

TEST(FieldValues, CutToWidthAndShowWithoutTrailingBlanks) {
  test::TestSession t;
  t.session.settings[1] = "abcdefgh";
  t.session.settings[2] = "ab  ";
  t.session.settings[3] = "";
  // Stands in for the dashes a screen draws in its fields, so that the cells a short value leaves
  // alone can be seen.
  PrintAt(t.session, "-----", 9, 54, 7, 0);
  // Cutting comes first, so that the stored and the shown value agree: eight characters become
  // "abcde" in both.
  CutToWidth(t.session, kFields);
  ShowFieldValues(t.session, kFields);
  EXPECT_EQ(t.session.settings[1], "abcde");
  EXPECT_EQ(t.session.settings[2], "ab  ") << "short values are not padded or trimmed";
  EXPECT_TRUE(TextAt(t.screen(), 8, 54, "abcde", 15));
  EXPECT_TRUE(TextAt(t.screen(), 9, 54, "ab---")) << "what the value does not cover stays";
  EXPECT_TRUE(TextAt(t.screen(), 9, 54, "ab", 15));
  // Blanks at the front and in the middle stay; a text of blanks alone becomes empty.
  EXPECT_EQ(TrimTrailingBlanks("  a b  "), "  a b");
  EXPECT_EQ(TrimTrailingBlanks("   "), "");
}

}  // namespace
}  // namespace tova
