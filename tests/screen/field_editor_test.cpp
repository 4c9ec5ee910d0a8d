/*
 * Drives the one-line field editor with queued keys and checks the text, cursor, bells, drawn
 * cells and ending code it leaves behind. Most tests go through EditField, which is given a
 * position and a text; the last two call RunEditor directly, with a buffer, a length and options,
 * starting at the screen's cursor. The editor reads keys until one ends it, so each script must
 * finish with an ending key. Insert mode lives in the Ui, not in the call, and so outlasts a
 * single edit.
 */
#include "screen/field_editor.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "support/moments.h"
#include "support/screen_matchers.h"
#include "testkit/test_console.h"

namespace tova {
namespace {

using test::SoundKind;
using test::TextAt;
namespace key = test::key;

using Script = std::vector<std::string>;

// Each character of text as one key.
Script T(std::string_view text) {
  // One string is one key press, so a text must be split into bytes; a whole word added as one
  // string would not be a series of typed characters.
  Script s;
  for (char c : text) s.push_back(std::string(1, c));
  return s;
}
Script operator+(Script a, const Script& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// Named keys, each one key.
Script K(std::initializer_list<std::string> keys) {
  return Script(keys);
}

constexpr int kRow = 5;
constexpr int kCol = 10;

// Holds one console and one Ui for a whole test, so that insert mode and the bell count run on
// across several edits. The console is declared first because the other two members are
// constructed from it.
class FieldEditor : public ::testing::Test {
 protected:
  // Runs EditField at (kRow, kCol) in attribute 14 and gives back the text.
  std::string Edit(std::string text, int width, int allowed, const Script& keys, int mustFill = 0) {
    // All keys are queued before the editor starts, as the call returns only after an ending key.
    // The text is a by-value copy that the editor changes in place; the ending code goes to the
    // member because the return value is already taken by the text.
    for (const std::string& k : keys) tc.keyboard.Add(k);
    code = EditField(ui, text, width, kRow, kCol, allowed, mustFill, 14);
    EXPECT_EQ(tc.keyboard.Remaining(), 0u) << "the editor ended before its keys were used";
    return text;
  }
  int Bells() const { return tc.sound.Count(SoundKind::kBell); }
  // Counts from 0 at the field's first cell. It is right only while the cursor is on the field's
  // own row, since it looks at the column alone.
  int CursorIndex() { return tc.screen().cursor.col - kCol; }

  test::TestConsole tc;
  test::Moments moments{tc};
  Ui ui{tc.console};
  int code = 0;
};

// One row of the table: the starting state, the keys, and what must be true once Enter has ended
// the edit.
struct EditCase {
  const char* what;
  std::string text;
  int width;
  // A bit mask of character classes: the rows below show 1 for letters, 2 for digits, 4 for the
  // stop and 16 for high bytes, with -1 allowing them all. Thus 7 takes letters, digits and the
  // stop but not the blank.
  int allowed;
  bool insert;
  Script keys;  // Enter follows them
  std::string want;
  int cursor;  // the cursor index when the editing ended
  int bells;
};

const std::string kE = key::Enter;
const std::string kHigh = "\x82";  // code page 437 e acute

// Several rows pin the order of the checks. Typing at the end of a full field rings even with mask
// 0, so that check precedes the mask; insert on a full field rings for a refused class but is
// silent for an allowed one, so the class is checked before the room. Mask 256 has low bits 0 and
// is silent, while 8 | 64 | 128 is non-zero and rings for each key. The literal "\x82" "a" is
// split because a hex escape would otherwise take in the a.
const EditCase kEditCases[] = {
    // Typing and the character classes.
    {"overwrite starts on the first character", "abc", 5, -1, false, T("x"), "xbc", 1, 0},
    {"overwrite appends at the end", "ab", 5, -1, false, K({key::End}) + T("cd"), "abcd", 4, 0},
    {"two digits fill a 2-wide field", "", 2, 2, false, T("12"), "12", 2, 0},
    {"a third digit rings at the end", "", 2, 2, false, T("123"), "12", 2, 1},
    {"a letter in a digit field rings", "", 2, 2, false, T("a"), "", 0, 1},
    {"insert shifts the rest right", "ac", 5, -1, true, K({key::Right}) + T("b"), "abc", 2, 0},
    {"insert on a full field is silent", "abc", 3, -1, true, T("x"), "abc", 0, 0},
    {"insert on a full field still rings for a refused class", "abc", 3, 1, true, T("1"), "abc", 0,
     1},
    {"insert drops the blank after the text", "ab", 3, -1, true, T("x"), "xab", 1, 0},
    {"letters keep their case", "", 5, 1, false, T("aZ"), "aZ", 2, 0},
    {"letters only refuse digit, stop and blank", "", 5, 1, false, T("1. "), "", 0, 3},
    {"mask 7 takes digit, letter and stop", "", 5, 7, false, T("1a."), "1a.", 3, 0},
    {"mask 7 refuses the blank", "", 5, 7, false, T(" "), "", 0, 1},
    {"mask 7 refuses bytes above 127", "", 5, 7, false, T(kHigh), "", 0, 1},
    {"every class takes blank and high bytes", "", 5, -1, false, T(" \x82~"), " \x82~", 3, 0},
    {"high bytes only", "", 5, 16, false,
     T("\x82"
       "a"),
     "\x82", 1, 1},
    {"mask 0 ignores without the bell", "ab", 5, 0, false, T("xy"), "ab", 0, 0},
    {"only the low 8 bits of the mask count", "", 5, 256, false, T("x"), "", 0, 0},
    {"bits 8, 64 and 128 allow nothing", "", 5, 8 | 64 | 128, false, T("a1."), "", 0, 3},
    {"typing past a full field rings even with mask 0", "ab", 2, 0, false, K({key::End}) + T("x"),
     "ab", 2, 1},
    {"an untypable character rings and does not end", "ab", 5, -1, false,
     K({kKeyUntypable}) + T("c"), "cb", 1, 1},
    // Deleting.
    {"Backspace on the first character rings", "abc", 5, -1, false, K({key::Backspace}), "abc", 0,
     1},
    {"Backspace deletes left of the cursor", "abc", 5, -1, false, K({key::End, key::Backspace}),
     "ab", 2, 0},
    {"Ctrl-H is Backspace", "abc", 5, -1, false, K({key::Right, key::Ctrl('H')}), "bc", 0, 0},
    {"Del at the end does nothing silently", "ab", 5, -1, false, K({key::End, key::Del}), "ab", 2,
     0},
    {"Del removes the character under the cursor", "abcd", 10, -1, false, K({key::Right, key::Del}),
     "acd", 1, 0},
    {"Ctrl-G is Del", "abcd", 10, -1, false, K({key::Ctrl('G')}), "bcd", 0, 0},
    {"Ctrl-End clears from the cursor", "abcde", 10, -1, false,
     K({key::Right, key::Right, key::CtrlEnd}), "ab", 2, 0},
    // Moving.
    {"Right stops at the end of the text", "ab", 5, -1, false, K({key::End, key::Right}), "ab", 2,
     0},
    {"End goes just right of the text", "abc", 10, -1, false, K({key::End}), "abc", 3, 0},
    {"Left stops at the first character", "ab", 5, -1, false, K({key::Left}), "ab", 0, 0},
    {"Ctrl-D and Ctrl-S move right and left", "abc", 5, -1, false,
     K({key::Ctrl('D'), key::Ctrl('D'), key::Ctrl('S')}), "abc", 1, 0},
    {"Home goes to the first character", "abc", 5, -1, false, K({key::End, key::Home}), "abc", 0,
     0},
    {"word left from the end", "ab cd", 10, -1, false, K({key::End, key::CtrlLeft}), "ab cd", 3, 0},
    {"word left twice", "ab cd", 10, -1, false, K({key::End, key::CtrlLeft, key::CtrlLeft}),
     "ab cd", 0, 0},
    {"word left over a leading blank", " ab", 10, -1, false, K({key::End, key::Ctrl('A')}), " ab",
     0, 0},
    {"word right once", "ab cd", 10, -1, false, K({key::CtrlRight}), "ab cd", 3, 0},
    {"word right twice", "ab cd", 10, -1, false, K({key::CtrlRight, key::Ctrl('F')}), "ab cd", 5,
     0},
    // The Ctrl-Q prefix.
    {"Ctrl-Q Ctrl-S is Home", "abc", 5, -1, false, K({key::End, key::Ctrl('Q'), key::Ctrl('S')}),
     "abc", 0, 0},
    {"Ctrl-Q Ctrl-D is End", "abc", 5, -1, false, K({key::Ctrl('Q'), key::Ctrl('D')}), "abc", 3, 0},
    {"Ctrl-Q Ctrl-Y is Ctrl-End", "abcde", 10, -1, false,
     K({key::Right, key::Ctrl('Q'), key::Ctrl('Y')}), "a", 1, 0},
    {"Ctrl-Y alone rings", "abc", 5, -1, false, K({key::Ctrl('Y')}), "abc", 0, 1},
    {"Ctrl-Q then a letter types it", "abc", 5, -1, false, K({key::Ctrl('Q')}) + T("x"), "xbc", 1,
     0},
    {"the prefix lasts one key", "abc", 5, -1, false,
     K({key::End, key::Ctrl('Q')}) + T("x") + K({key::Ctrl('S')}), "abcx", 3, 0},
    {"Ctrl-Q Ctrl-Q Ctrl-S is still Home", "abc", 5, -1, false,
     K({key::End, key::Ctrl('Q'), key::Ctrl('Q'), key::Ctrl('S')}), "abc", 0, 0},
    // Refused keys.
    {"Tab rings and does not end", "ab", 5, -1, false, K({key::Tab}), "ab", 0, 1},
    {"other control characters ring", "ab", 5, -1, false,
     K({key::Ctrl('B'), key::Ctrl('Z'), key::Ctrl('W')}), "ab", 0, 3},
    // Cutting.
    {"a text longer than the field is cut", std::string(60, 'z'), 50, -1, false, Script{},
     std::string(50, 'z'), 0, 0},
};

// Take "the prefix lasts one key": End puts the cursor at 3, Ctrl-Q arms the prefix, x uses it up
// and is appended, moving the cursor to 4, and Ctrl-S is then a plain Left, back to 3. Had the
// prefix lasted, Ctrl-S would have been Home and the cursor 0.
TEST_F(FieldEditor, KeysAndTypingRules) {
  for (const EditCase& c : kEditCases) {
    SCOPED_TRACE(c.what);
    // Each row gets its own console and Ui, so bells, leftover keys and insert mode from one row
    // cannot reach the next; the fixture's own are not used here.
    test::TestConsole console;
    Ui u{console.console};
    u.insertMode = c.insert;
    for (const std::string& k : c.keys) console.keyboard.Add(k);
    console.keyboard.Add(key::Enter);
    std::string text = c.text;
    const int ending = EditField(u, text, c.width, kRow, kCol, c.allowed, 0, 14);
    EXPECT_EQ(text, c.want);
    EXPECT_EQ(console.screen().cursor.col - kCol, c.cursor);
    EXPECT_EQ(console.sound.Count(SoundKind::kBell), c.bells);
    EXPECT_EQ(console.sound.Beeps(), 0) << "refusals ring the display's bell, not Beep";
    EXPECT_EQ(ending, 13);
    EXPECT_EQ(console.keyboard.Remaining(), 0u);
  }
}

// An extended key ends the edit with its scan code negated: F1 is 59, so F5 is 63 and gives -63,
// while F11 lies outside that run at 133. Enter and Esc give their positive character codes.
// Control letters that stand for a movement key give that key's code, as Ctrl-E gives Up's -72.
TEST_F(FieldEditor, EndingCodes) {
  const std::pair<std::string, int> cases[] = {
      {key::Enter, 13},
      {key::Ctrl('M'), 13},
      {key::Esc, 27},
      {key::F1, -59},
      {key::F(5), -63},
      {key::F10, -68},
      {key::Up, -72},
      {key::Ctrl('E'), -72},
      {key::Down, -80},
      {key::Ctrl('X'), -80},
      {key::PgUp, -73},
      {key::Ctrl('R'), -73},
      {key::PgDn, -81},
      {key::Ctrl('C'), -81},
      {key::ShiftTab, -15},
      {key::F(11), -133},
      {key::F(12), -134},
      {ExtendedKey(scan::kCtrlHome), -119},
      {ExtendedKey(scan::kCtrlPgUp), -132},
      {ExtendedKey(scan::kCtrlPgDn), -118},
      {ExtendedKey(30), -30},    // Alt-A
      {ExtendedKey(94), -94},    // Ctrl-F1
      {ExtendedKey(141), -141},  // Ctrl-Up
  };
  for (const auto& [k, want] : cases) {
    SCOPED_TRACE(want);
    test::TestConsole console;
    Ui u{console.console};
    // The x overwrites the a first, so that there is a change which an ending key could wrongly
    // throw away.
    console.keyboard.Add("x");
    console.keyboard.Add(k);
    std::string text = "ab";
    const int ending = EditField(u, text, 5, kRow, kCol, -1, 0, 14);
    EXPECT_EQ(ending, want);
    EXPECT_EQ(text, "xb") << "no ending key undoes the editing";
    EXPECT_EQ(console.sound.Count(SoundKind::kBell), 0);
  }
}

TEST_F(FieldEditor, DrawsTextThenFillInTheFieldAttribute) {
  // Both shots are asked for before the edit, because these screens exist only while it runs; the
  // references are read afterwards. Right and Del turn "abcd" into "acd", and the tail is redrawn
  // with one more fill character, 7 instead of 6.
  const Screen& atStart = moments.Shot(test::ShowsText(kRow, kCol, "abcd"));
  const Screen& afterDel = moments.Shot(test::ShowsText(kRow, kCol, "acd-"));
  EXPECT_EQ(Edit("abcd", 10, -1, Script{key::Right, key::Del, kE}), "acd");
  EXPECT_TRUE(TextAt(atStart, kRow, kCol, "abcd------", 14));
  EXPECT_TRUE(TextAt(afterDel, kRow, kCol, "acd-------", 14));
  EXPECT_TRUE(TextAt(tc.screen(), kRow, kCol, "acd-------", 14)) << "the field stays drawn";
  EXPECT_EQ(tc.screen().at(kRow, kCol + 10).ch, ' ') << "nothing past the field";
}

// The e acute must stay the one byte 0x82 and take one cell; two-byte UTF-8 would shift the fill
// and use up the 5-wide field.
TEST_F(FieldEditor, HighBytesAreKeptAsSingleBytes) {
  EXPECT_EQ(Edit("caf", 5, -1, K({key::End}) + T(kHigh) + K({kE})), "caf\x82");
  EXPECT_TRUE(TextAt(tc.screen(), kRow, kCol, "caf\x82-", 14));
}

TEST_F(FieldEditor, EscKeepsTheEditedText) {
  // The cursor starts at 0, so Ctrl-End empties the field before "new" is typed.
  EXPECT_EQ(Edit("old", 5, -1, K({key::CtrlEnd}) + T("new") + K({key::Esc})), "new");
  EXPECT_EQ(code, 27);
}

TEST_F(FieldEditor, MustFillRefusesEveryEndingKeyUntilFull) {
  // With two of three cells filled, Enter, F1, Esc and Up are each refused with a bell, which
  // makes the 4. End and c then fill the field, and only the second Enter ends the edit.
  EXPECT_EQ(Edit("ab", 3, -1, Script{kE, key::F1, key::Esc, key::Up, key::End, "c", kE}, 1), "abc");
  EXPECT_EQ(code, 13);
  EXPECT_EQ(Bells(), 4);
}

TEST_F(FieldEditor, CursorShapeFollowsTheInsertStateAndIsGivenBack) {
  // The cursor starts hidden and with the lower-half shape, while the edit ends on a visible
  // block, so a restore that was left out would show in the last check.
  tc.screen().cursor.visible = false;
  tc.screen().cursor.shape = CursorShape::kLowerHalf;
  std::vector<Cursor> seen;
  // The callback runs at each read, before that key has acted: seen[0] is the state ahead of the
  // first Ins, and seen[3] the state when Enter is read.
  tc.keyboard.OnRead([&] { seen.push_back(tc.screen().cursor); });
  Edit("ab", 5, -1, Script{key::Ins, key::Ctrl('V'), key::Ins, kE});
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0], (Cursor{kRow, kCol, true, CursorShape::kLowerHalf}));
  EXPECT_EQ(seen[1].shape, CursorShape::kBlock);
  EXPECT_EQ(seen[2].shape, CursorShape::kLowerHalf);
  EXPECT_EQ(seen[3].shape, CursorShape::kBlock);
  EXPECT_TRUE(ui.insertMode) << "three switches leave insert on";
  EXPECT_EQ(tc.screen().cursor, (Cursor{kRow, kCol, false, CursorShape::kLowerHalf}))
      << "shape and visibility given back, position kept";
}

TEST_F(FieldEditor, InsertStateCarriesToTheNextField) {
  EXPECT_EQ(Edit("bc", 5, -1, K({key::Ins}) + T("a") + K({kE})), "abc");
  EXPECT_TRUE(ui.insertMode);
  // No Ins is sent this time. Overwriting would have given "xz", so "xyz" proves the mode came
  // from the edit before.
  EXPECT_EQ(Edit("yz", 5, -1, T("x") + K({kE})), "xyz") << "the next field inserts too";
}

TEST_F(FieldEditor, FullFieldCursorStandsRightOfTheField) {
  Edit("", 3, -1, T("abc") + K({kE}));
  EXPECT_EQ(CursorIndex(), 3);
  EXPECT_TRUE(TextAt(tc.screen(), kRow, kCol, "abc", 14));
}

// The two cells are columns 79 and 80 of row 3. The cursor's place right of the text would be
// column 81, which is column 1 of row 4.
TEST_F(FieldEditor, FieldAtTheEndOfARowPutsTheCursorOnTheNextRow) {
  for (const std::string& k : T("ab") + K({kE})) tc.keyboard.Add(k);
  std::string text;
  EditField(ui, text, 2, 3, 79, -1, 0, 14);
  EXPECT_EQ(text, "ab");
  EXPECT_EQ(tc.screen().cursor.row, 4);
  EXPECT_EQ(tc.screen().cursor.col, 1);
}

// F5, Tab and the digit are refused in silence, x and y fill the field, z rings because the cursor
// is at its end, and Enter gives 13.
TEST_F(FieldEditor, RunEditorHonoursItsOptions) {
  const EditOptions o{.fill = '_', .leaveOnOtherExtendedKeys = false, .bellOnRefusedKeys = false};
  for (const std::string& k : Script{key::F(5), key::Tab, "1", "x", "y", "z", key::Enter})
    tc.keyboard.Add(k);
  tc.screen().cursor.row = kRow;
  tc.screen().cursor.col = kCol;
  // The buffer's size is the width of the field, here 2, and the blanks are padding; length says
  // how much of it is text, and the editor updates both.
  std::string buffer = "  ";
  int length = 0;
  code = RunEditor(ui, o, buffer, length, chars::kLetters, 0, 15);
  EXPECT_EQ(code, 13) << "F5 does not end when other extended keys are not to leave";
  EXPECT_EQ(buffer, "xy");
  EXPECT_EQ(length, 2);
  EXPECT_EQ(Bells(), 1) << "only typing at the end rings; other refusals are silent";
  EXPECT_TRUE(TextAt(tc.screen(), kRow, kCol, "xy", 15));
}

TEST_F(FieldEditor, RunEditorFillsWithItsFillCharacter) {
  const EditOptions o{.fill = '_'};
  tc.keyboard.Add(key::Enter);
  tc.screen().cursor = Cursor{kRow, kCol, true, CursorShape::kLowerHalf};
  // Three blanks lie beyond length 2, so they are padding and are drawn as the fill character,
  // though the buffer itself holds blanks.
  std::string buffer = "ab   ";
  int length = 2;
  RunEditor(ui, o, buffer, length, -1, 0, 14);
  EXPECT_TRUE(TextAt(tc.screen(), kRow, kCol, "ab___", 14));
}

}  // namespace
}  // namespace tova
