#pragma once

#include <cstddef>

#include "platform/term_caps.h"
#include "screen/screen.h"

namespace tova::bench {

// The fewest bytes any writer could send for `screen` as a first frame on a terminal of
// exactly its size: the reset and clear, the glyphs of the cells the clear does not already
// show (with the terminal's repeat and erase where they are shorter), for each colour in use
// the shortest change that reaches it, one byte at least for each break in the order of
// writing, and the cursor's visibility and shape.
size_t FirstFrameLowerBound(const Screen& screen, const TermCaps& caps);

}  // namespace tova::bench
