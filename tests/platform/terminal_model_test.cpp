// The model terminal that the writer's frames are replayed on must itself be strict: anything
// a terminal could misread is a fault, or the replays and the fuzzing prove nothing.
#include "testkit/terminal_model.h"

#include <gtest/gtest.h>

namespace tova {
namespace {

TermCaps AllCaps() {
  TermCaps caps;
  caps.backColourErase = caps.eraseChars = caps.eraseLine = caps.repeatChar = true;
  return caps;
}

TEST(TerminalModel, RecordsEveryByteATerminalCouldMisread) {
  struct Case {
    const char* what;
    std::string bytes;
    bool utf8 = true, repeatUtf8 = true, eraseLine = true;
  };
  const Case cases[] = {
      {"a bell", "x\a"},
      {"a raw DEL", "\x7f"},
      {"ESC without CSI", "\x1b(B"},
      {"an unfinished CSI", "\x1b[3"},
      {"an unknown private mode", "\x1b[?1049h"},
      {"a private parameter on a move", "\x1b[?5H"},
      {"an unknown colour", "\x1b[38;5;1m"},
      {"a C1 control", "\xc2\x85"},
      {"a lone continuation byte", "\x80"},
      {"a glyph cut short", "\xe2\x95"},
      {"too long a form", "\xe0\x80\x80"},
      {"a surrogate", "\xed\xa0\x80"},
      {"past U+10FFFF", "\xf4\x90\x80\x80"},
      {"a byte above 127 without UTF-8", "\xcd", false},
      {"a repeat after a colour change", "x\x1b[31m\x1b[3b"},
      {"a repeat with nothing written", "\x1b[3b"},
      {"a repeat of several bytes the terminal cannot", "\xe2\x95\x90\x1b[3b", true, false},
      {"an erase the terminal lacks", "\x1b[K", true, true, false},
      {"a line feed on the last row", "\x1b[3H\n"},
      {"a wrap past the last row", "\x1b[3;5Hxy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TermCaps caps = AllCaps();
    caps.utf8 = c.utf8;
    caps.repeatUtf8 = c.repeatUtf8;
    caps.eraseLine = c.eraseLine;
    test::TerminalModel model(3, 5, caps);
    EXPECT_FALSE(model.Feed(c.bytes));
    EXPECT_FALSE(model.errors.empty());
  }
}

TEST(TerminalModel, ShowsWhatTheWriterUses) {
  test::TerminalModel model(3, 5, AllCaps());
  // A wait at the last column, then the wrap; a repeat of a glyph of three bytes.
  EXPECT_TRUE(model.Feed("\x1b[1;4Hab\x1b[97;44m\xe2\x95\x90\x1b[2b"));
  EXPECT_EQ(model.at(1, 5).glyph, "b");
  EXPECT_EQ(model.at(2, 3).glyph, "\u2550");
  EXPECT_EQ(model.at(2, 3).pen, (Pen{15, 4}));
  // Erases take the background with bce, else the default one.
  EXPECT_TRUE(model.Feed("\x1b[2;2H\x1b[2X"));
  EXPECT_EQ(model.at(2, 3).glyph, " ");
  EXPECT_EQ(model.at(2, 3).pen, (Pen{-1, 4}));
  TermCaps noBce = AllCaps();
  noBce.backColourErase = false;
  test::TerminalModel plain(3, 5, noBce);
  EXPECT_TRUE(plain.Feed("x\x1b[44m\r\x1b[K"));
  EXPECT_EQ(plain.at(1, 1).pen, Pen{});
  // A scroll is a fault but is shown as a terminal shows it.
  EXPECT_FALSE(model.Feed("\x1b[3;1Hz\n"));
  EXPECT_EQ(model.at(2, 1).glyph, "z");
  // After a resize the cursor stays on the screen.
  model.Resize(2, 2);
  model.errors.clear();
  EXPECT_TRUE(model.Feed("q"));
  EXPECT_EQ(model.at(2, 2).glyph, "q");
}

}  // namespace
}  // namespace tova
