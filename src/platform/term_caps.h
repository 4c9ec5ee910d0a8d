#pragma once

#include <string>
#include <vector>

#include "platform/term_moves.h"
#include "platform/terminfo_keys.h"

namespace tova {

// What the terminal can show, as terminfo and the locale tell it.
struct TermCaps {
  int colours = 16;              // 16 or more: the PC's sixteen; 8: bold for bright; fewer: none
  bool utf8 = true;              // glyphs as UTF-8; otherwise ASCII look-alikes
  bool blink = true;             // SGR 5
  bool cursorVisibility = true;  // DECTCEM (hide and show)
  bool cursorShape = false;      // DECSCUSR (block and underline)
  std::string resetShape;        // gives the user's own cursor shape back
  bool mouse = false;            // terminfo's kmous: the terminal can report the mouse
  std::string enterAlternate;    // the alternate screen, empty when there is none; the modes
  std::string leaveAlternate;    // switched with it (mouse reporting) are added to these
  // Erasing and repeating, each only where terminfo lists it in the one form the writer sends.
  bool backColourErase = false;  // bce: erased cells take the current background
  bool eraseChars = false;       // ech: CSI n X blanks n cells, the cursor stays
  bool eraseLine = false;        // el: CSI K blanks to the end of the line, the cursor stays
  bool repeatChar = false;       // rep: CSI n b repeats the glyph just written n times more
  bool repeatUtf8 = true;        // rep also after a glyph of several bytes
  MoveForms moves;               // hpa, vpa and ri, where listed in the form the writer sends
  // am and xenl: past the last column the terminal waits, and the next glyph goes to the start
  // of the next row.
  bool wrapsOnNextGlyph = false;
  // terminfo's cup is the ANSI CSI row;col H the writer moves the cursor with. A terminal that
  // places it otherwise (vt52) or not at all (dumb) cannot show the screens.
  bool ansiCursor = true;
  // Keypad-transmit mode (smkx, rmkx), in which the keys are sent as the entry names them; ""
  // where the entry has none. Switched with the alternate screen.
  std::string keypadOn;
  std::string keypadOff;
  std::vector<LearnedKey> keys;  // the keys the entry names, as it says they are sent
  // What keeps the cursor visible on the black of the fields and prompts, where the terminal
  // draws it in a colour of its own that may be black too, and what gives the terminal's own
  // look back; "" where nothing is needed or known. Switched with the alternate screen.
  std::string cursorContrastOn;
  std::string cursorContrastOff;
};

// Whether a cup string (as tigetstr gives it, padding dropped) is the ANSI form.
bool AnsiCursorAddressing(const std::string& cup);

// The one line that refuses a terminal without ANSI cursor addressing, naming TERM.
std::string NoAnsiCursorMessage(const char* term);

// The erase and repeat capabilities of terminfo strings (as tigetstr gives them; "" for none):
// each is taken only when spelled exactly as the writer sends it.
void SetEraseAndRepeat(TermCaps& caps, bool bce, const std::string& ech, const std::string& el,
                       const std::string& rep);

// The moves of terminfo strings beyond the address (hpa, vpa, ri; "" for none), each taken only
// when spelled exactly as the writer sends it.
void SetMoveForms(TermCaps& caps, const std::string& hpa, const std::string& vpa,
                  const std::string& ri);

// The cursor's contrast for a terminal: its colour set by the entry's Cs and given back by its
// Cr where both are the OSC 12 and 112 the program sends; for urxvt (TERM rxvt-unicode...),
// whose entry has neither, the reverse screen mode.
void SetCursorContrast(TermCaps& caps, const std::string& cs, const std::string& cr,
                       const char* term);

// Corrects what TERM's entry says for a terminal that takes another's name. `env` reads the
// environment (getenv).
void ApplyQuirks(TermCaps& caps, const char* (*env)(const char*));

// Whether the terminal takes UTF-8: the locale's character set says so, or the locale the
// environment names (LC_ALL, else LC_CTYPE, else LANG) is a UTF-8 one that is not installed,
// which leaves the C locale in effect while the terminal still expects UTF-8.
bool Utf8Charset(const char* codeset, const char* lcAll, const char* lcCtype, const char* lang);
// Utf8Charset of the locale in effect and of this process's environment.
bool LocaleTakesUtf8();

// The capabilities of the terminal named by TERM on the given output, and the locale's
// character set. A terminal terminfo does not know (or no TERM at all) gets a plain ANSI set:
// 8 colours, no cursor shapes.
TermCaps QueryTermCaps(int fd);

}  // namespace tova
