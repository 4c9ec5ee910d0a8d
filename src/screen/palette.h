#pragma once

#include "screen/screen.h"

namespace tova {

// The colours of the screens, named by what they are used for; a layout table says a line is
// a title or a prompt, and the number it is drawn in is given here once.
namespace palette {
// On the black inside of the cyan-framed boxes.
constexpr int kFrame = Attr(15, 3);    // the double line of a box
constexpr int kInside = Attr(0, 0);    // the blank inside of a box
constexpr int kTitle = Attr(15, 0);    // a screen's title in its own box
constexpr int kPrompt = Attr(15, 0);   // a question; the key is typed after it
constexpr int kText = Attr(14, 0);     // explanations and the lines of a letter menu
constexpr int kLabel = Attr(7, 0);     // what a field or a menu line stands for
constexpr int kValue = Attr(15, 0);    // a setting as it stands in its field
constexpr int kEditing = Attr(14, 0);  // the field being edited
// On the blue of the screen itself, below the boxes.
constexpr int kNote = Attr(7, 1);
constexpr int kHint = Attr(15, 1);
// Messages, warnings and failures.
constexpr int kAlertFrame = Attr(15, 4);  // the frame of a red message box or warning screen
constexpr int kMessage = Attr(0, 7);      // the inside of a message box, and a grey panel or banner
constexpr int kFailure = Attr(15, 4) | 0x80;  // blinking: a step that failed
// The bottom two rows: the rule above the key hints, and the hints.
constexpr int kHintRule = Attr(7, 1);
constexpr int kKeyHints = Attr(7, 0);
}  // namespace palette

}  // namespace tova
