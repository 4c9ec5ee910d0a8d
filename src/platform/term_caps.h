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
  std::string enterAlternate;    // the alternate screen, empty when there is none
  std::string leaveAlternate;
};

// The capabilities of the terminal named by TERM on the given output, and the locale's
// character set. A terminal terminfo does not know gets a plain ANSI set: 8 colours, no cursor
// shapes.
TermCaps QueryTermCaps(int fd);

}  // namespace tova
