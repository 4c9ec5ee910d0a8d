#pragma once

#include <string>

#include "screen/screen.h"

namespace tova {

// A picture of the screen's cells as SVG: the PC's sixteen colours, the code page 437 glyphs
// on 9 x 16 cells, blinking text blinking (a CSS animation), and the cursor where it is shown.
// The same screen always gives the same bytes.
std::string ScreenSvg(const Screen& screen);

}  // namespace tova
