/*
 * Checks what TermCaps holds for a range of terminals and what it refuses. Most tests load the
 * entry of a named terminal through test::CapsForTerm and compare fields; others hand made-up
 * terminfo strings to the setters, to show that a capability in another form than the writer sends
 * is left off. Locale, multiplexer and key lookups are passed in as arguments, so those cases do
 * not hang on the environment of the test run.
 */
#include "platform/term_caps.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/caps_for_term.h"
#include "screen/keys.h"

namespace tova {
namespace {

TEST(TermCaps, TerminalsWithCursorShapesGetTheUsersOwnShapeBack) {
  for (const char* term : {"tmux-256color", "xterm-256color"}) {
    SCOPED_TRACE(term);
    TermCaps caps = test::CapsForTerm(term);
    EXPECT_TRUE(caps.cursorShape);
    EXPECT_EQ(caps.resetShape, "\x1b[0 q") << "not a fixed shape such as the steady block";
    // A lower bound, so an entry with 256 colours passes as well.
    EXPECT_GE(caps.colours, 16);
  }
  for (const char* term : {"screen", "linux"}) {
    SCOPED_TRACE(term);
    TermCaps caps = test::CapsForTerm(term);
    EXPECT_FALSE(caps.cursorShape);
    EXPECT_EQ(caps.colours, 8);
  }
}

TEST(TermCaps, EraseAndRepeatComeFromTheEntryAndOnlyInTheFormTheWriterSends) {
  struct Case {
    const char* term;
    bool bce, ech, el, rep;
  };
  // Erasing and bce are separate: tmux and screen can erase to the end of the line, but without
  // bce the erased cells do not take the current background.
  const Case cases[] = {
      {"xterm-256color", true, true, true, true},
      {"tmux-256color", false, false, true, false},
      {"screen", false, false, true, false},
      {"linux", true, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term);
    TermCaps caps = test::CapsForTerm(c.term);
    EXPECT_EQ(caps.backColourErase, c.bce);
    EXPECT_EQ(caps.eraseChars, c.ech);
    EXPECT_EQ(caps.eraseLine, c.el);
    EXPECT_EQ(caps.repeatChar, c.rep);
  }
  TermCaps other;
  // Each string is off in one way: the first carries padding, the second spells out the 0 that the
  // writer omits, and the third repeats by the full count. As the glyph itself is printed first, a
  // run of 10 needs a repeat of 9; this one would give 11.
  SetEraseAndRepeat(other, true, "\x1b[%p1%dX$<2>", "\x1b[0K", "%p1%c\x1b[%p2%db");
  EXPECT_FALSE(other.eraseChars || other.eraseLine || other.repeatChar);
  // The flag is passed in by itself, so refusing the three strings must not clear it.
  EXPECT_TRUE(other.backColourErase);
}

TEST(TermCaps, ColumnAndRowAddressesAndReverseIndexOnlyInTheFormTheWriterSends) {
  for (const char* term : {"xterm-256color", "tmux-256color", "screen", "linux"}) {
    const MoveForms forms = test::CapsForTerm(term).moves;
    EXPECT_TRUE(forms.column && forms.row && forms.up) << term;
  }
  const MoveForms vt100 = test::CapsForTerm("vt100").moves;
  EXPECT_FALSE(vt100.column || vt100.row) << "vt100 lists neither";
  TermCaps other;
  // The column form has padding. The row form lacks %i, which turns terminfo's rows from 0 into
  // the terminal's from 1. Esc D moves down, while reverse index is Esc M; its literal is split
  // because D is a hex digit and would be read into the \x1b escape.
  SetMoveForms(other, "\x1b[%i%p1%dG$<5>", "\x1b[%p1%dd",
               "\x1b"
               "D");
  EXPECT_FALSE(other.moves.column || other.moves.row || other.moves.up);
}

TEST(TermCaps, AMouseWhereTerminfoListsOne) {
  for (const char* term : {"tmux-256color", "xterm-256color", "screen"})
    EXPECT_TRUE(test::CapsForTerm(term).mouse) << term;
  for (const char* term : {"vt100", "dumb", "no-such-terminal"})
    EXPECT_FALSE(test::CapsForTerm(term).mouse) << term;
}

// The writer moves the cursor with CSI row;col H: an entry that places it otherwise, or not at
// all, is told; a terminal terminfo does not know keeps the plain ANSI set.
TEST(TermCaps, AnsiCursorAddressingOnlyWhereTheEntryHasIt) {
  for (const char* term :
       {"xterm-256color", "tmux-256color", "screen", "linux", "vt100", "no-such-terminal", ""})
    EXPECT_TRUE(test::CapsForTerm(term).ansiCursor) << term;
  for (const char* term : {"dumb", "vt52"})
    EXPECT_FALSE(test::CapsForTerm(term).ansiCursor) << term;
  // 0x9b is the one-byte form of CSI, equal to Esc [.
  EXPECT_TRUE(AnsiCursorAddressing("\x9b%i%p1%d;%p2%dH"));
  EXPECT_FALSE(AnsiCursorAddressing("\x1b[%p1%d;%p2%dH")) << "rows counted from 0";
  EXPECT_FALSE(AnsiCursorAddressing("\x1b[%i%p2%d;%p1%dH")) << "column first";
  // This form sends each position as one character with 32 added: row 4 becomes character 36, a
  // dollar sign.
  EXPECT_FALSE(AnsiCursorAddressing("\x1b=%p1%' '%+%c%p2%' '%+%c"));
  // The terminal's name goes into a message, so an escape sequence inside it, here one that sets
  // the window title, must not come through.
  EXPECT_EQ(NoAnsiCursorMessage("vt\x1b]0;x\a52").find('\x1b'), std::string::npos);
}

TEST(TermCaps, InsideTmuxOrScreenTheRepeatIsWhatTheMultiplexerDoes) {
  struct Case {
    const char* (*env)(const char*);
    bool repeat, repeatUtf8;
  };
  // The lambdas capture nothing, as the plain function pointer requires. They answer other names
  // with an empty string, which must count as not set: the TMUX case has an empty STY and still
  // keeps its repeat.
  const Case cases[] = {
      {[](const char*) -> const char* { return nullptr; }, true, true},
      {[](const char* v) -> const char* { return std::string_view(v) == "TMUX" ? "/s,1,0" : ""; },
       true, false},
      {[](const char* v) -> const char* { return std::string_view(v) == "STY" ? "1.pts" : ""; },
       false, false},
  };
  for (const Case& c : cases) {
    TermCaps caps = test::CapsForTerm("xterm-256color");
    ApplyQuirks(caps, c.env);
    EXPECT_EQ(caps.repeatChar, c.repeat);
    EXPECT_EQ(caps.repeatUtf8, c.repeatUtf8);
    EXPECT_TRUE(caps.eraseChars && caps.backColourErase);
  }
}

TEST(TermCaps, Utf8FromTheCharsetOrFromAUtf8LocaleThatIsNotInstalled) {
  struct Case {
    const char* codeset;
    const char* lcAll;
    const char* lcCtype;
    const char* lang;
    bool utf8;
  };
  // LC_ALL goes before LC_CTYPE, and that before LANG: LC_ALL "C" hides a LANG of en_US.UTF-8,
  // while LC_CTYPE de_DE.utf8 wins over LANG "C". ANSI_X3.4-1968 is glibc's name for the ASCII of
  // the C locale.
  const Case cases[] = {
      {"UTF-8", nullptr, nullptr, "C.UTF-8", true},
      // en_US.UTF-8 named but not installed: the C locale's charset, a UTF-8 terminal.
      {"ANSI_X3.4-1968", nullptr, nullptr, "en_US.UTF-8", true},
      {"ANSI_X3.4-1968", nullptr, "de_DE.utf8", "C", true},
      {"ANSI_X3.4-1968", "C", nullptr, "en_US.UTF-8", false},
      {"ANSI_X3.4-1968", "", "", "POSIX", false},
      {"ANSI_X3.4-1968", nullptr, nullptr, nullptr, false},
      {"ISO-8859-1", nullptr, nullptr, "de_DE.ISO-8859-1", false},
  };
  for (const Case& c : cases) {
    // A std::string must not be built from a null pointer, and LANG is null in one case.
    SCOPED_TRACE(std::string(c.lang ? c.lang : "(no LANG)"));
    EXPECT_EQ(Utf8Charset(c.codeset, c.lcAll, c.lcCtype, c.lang), c.utf8);
  }
}

// Keypad-transmit mode, the keys and the cursor's contrast, each as the terminal's entry has
// them: st's Del is CSI 3 ~ only in that mode, urxvt's Shift-Del ends in '$', the Linux console
// has no mode to set and its own Shift-Tab.
TEST(TermCaps, KeypadModeKeysAndCursorContrastFromTheEntry) {
  struct Case {
    const char* term;
    std::string keypadOn, keypadOff;
    LearnedKey oneKey;
    std::string contrastOn, contrastOff;
  };
  // Shared by two cases: st's plain Del and urxvt's Shift-Del both mean the same key.
  const std::string del = ExtendedKey(scan::kDel);
  const Case cases[] = {
      {"st-256color", "\x1b[?1h\x1b=", "\x1b[?1l\x1b>", {"\x1b[3~", del}, "", ""},
      {"rxvt-unicode-256color", "\x1b=", "\x1b>", {"\x1b[3$", del}, "\x1b[?5h", "\x1b[?5l"},
      {"xterm-256color",
       "\x1b[?1h\x1b=",
       "\x1b[?1l\x1b>",
       {"\x1bOH", ExtendedKey(scan::kHome)},
       "\x1b]12;#aaaaaa\a",
       "\x1b]112\a"},
      {"linux", "", "", {"\x1b\t", ExtendedKey(scan::kShiftTab)}, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.term);
    const TermCaps caps = test::CapsForTerm(c.term);
    EXPECT_EQ(caps.keypadOn, c.keypadOn);
    EXPECT_EQ(caps.keypadOff, c.keypadOff);
    // One key is looked for among all those learned, wherever it stands in the list.
    EXPECT_NE(std::find(caps.keys.begin(), caps.keys.end(), c.oneKey), caps.keys.end());
    EXPECT_EQ(caps.cursorContrastOn, c.contrastOn);
    EXPECT_EQ(caps.cursorContrastOff, c.contrastOff);
  }
  TermCaps padded;
  SetCursorContrast(padded, "\x1b]12;%p1%s\x1b\\", "\x1b]112\a", "xterm");
  EXPECT_EQ(padded.cursorContrastOn, "") << "a Cs of another form is not sent";
}

// Only sequences that begin with Esc: a lone byte is a typed key (adm3a names Backspace as the
// left arrow), and the mouse's reports stay the mouse's.
TEST(TermCaps, OnlyEscapeSequencesAreLearned) {
  const std::vector<LearnedKey> keys = LearnTerminfoKeys([](const char* name) -> std::string {
    // Made a string so that == compares the text and not the pointers.
    const std::string n = name;
    if (n == "kcub1") return "\b";
    if (n == "kf1") return "\x1b[M";
    if (n == "kent") return "\x1bOM";
    if (n == "kDC") return "\x1b[3;2~";
    return "";
  });
  // Compares the whole list, order included: Enter comes before Del, shifted Del is learned as
  // Del, and names answered with an empty string add nothing.
  EXPECT_EQ(keys,
            (std::vector<LearnedKey>{{"\x1bOM", "\r"}, {"\x1b[3;2~", ExtendedKey(scan::kDel)}}));
}

}  // namespace
}  // namespace tova
