#pragma once

#include <string>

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
};

// Whether the terminal takes UTF-8: the locale's character set says so, or the locale the
// environment names (LC_ALL, else LC_CTYPE, else LANG) is a UTF-8 one that is not installed,
// which leaves the C locale in effect while the terminal still expects UTF-8.
bool Utf8Charset(const char* codeset, const char* lcAll, const char* lcCtype, const char* lang);

// The capabilities of the terminal named by TERM on the given output, and the locale's
// character set. A terminal terminfo does not know gets a plain ANSI set: 8 colours, no cursor
// shapes.
TermCaps QueryTermCaps(int fd);

}  // namespace tova
