#pragma once

#include "screen/screen.h"

namespace tova {

// The colours of the screens by what they are used for: a layout table says that a line is a
// title or a question, and the attribute it is drawn in is given here once. Several roles
// share a colour; they stay apart so that each table reads as what it shows.
namespace palette {
// The cyan-framed boxes and what stands in them on black.
constexpr int kFrame = Attr(15, 3);
constexpr int kInside = Attr(0, 0);
constexpr int kTitle = Attr(15, 0);    // a screen's title
constexpr int kPrompt = Attr(15, 0);   // a question, with the cursor after it
constexpr int kNotice = Attr(15, 0);   // what a step did or is doing, a message's words
constexpr int kText = Attr(14, 0);     // explanations and the lines of a letter menu
constexpr int kLabel = Attr(7, 0);     // what a field or a menu line stands for
constexpr int kValue = Attr(15, 0);    // a setting as it stands
constexpr int kEditing = Attr(14, 0);  // the field being edited
// On the blue of the screen itself, outside the boxes.
constexpr int kNote = Attr(7, 1);
constexpr int kHint = Attr(15, 1);
// The red frames of messages and warning screens, the grey of a message box, a panel or a
// banner, and the blinking of a step that failed.
constexpr int kAlertFrame = Attr(15, 4);
constexpr int kPanel = Attr(0, 7);
constexpr int kFailure = Attr(15, 4) | 0x80;
constexpr int kWaiting = Attr(15, 0) | 0x80;  // blinking: the user waits while this is done
// What a screen is cleared to: bright white on the blue of the screens, or on black for a listing.
constexpr int kScreen = Attr(15, 1);
constexpr int kListing = Attr(15, 0);
// The text colour a screen leaves for what is printed after its table: bright for a typed
// answer, in the colour of a letter menu's lines, or the system's own grey (which the main
// application starts in).
constexpr int kEcho = Attr(15, 0);
constexpr int kMenuEcho = Attr(14, 0);
constexpr int kPlain = Attr(7, 0);
// The PC's border colour that the menus set, light blue; no terminal shows it.
constexpr int kMenuBorder = 9;
// The rule above the key hints, and the hints.
constexpr int kHintRule = Attr(7, 1);
constexpr int kKeyHints = Attr(7, 0);
}  // namespace palette

}  // namespace tova
