// The output writer: random frames, replayed through a small terminal model, leave the
// terminal showing exactly the cell grid (each cell's glyph in its colours, the cursor where
// and as the screen has it), and no raw control byte from a cell ever goes out.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstdio>

#include "fuzz_check.h"
#include "platform/term_writer.h"
#include "terminal_model.h"

namespace {

using namespace tova;

TermCaps CapsFrom(FuzzedDataProvider& in) {
  TermCaps caps;
  const int colours[] = {2, 8, 16, 256};
  caps.colours = colours[in.ConsumeIntegralInRange(0, 3)];
  caps.utf8 = in.ConsumeBool();
  caps.blink = in.ConsumeBool();
  caps.cursorVisibility = in.ConsumeBool();
  caps.cursorShape = in.ConsumeBool();
  caps.backColourErase = in.ConsumeBool();
  caps.eraseChars = in.ConsumeBool();
  caps.eraseLine = in.ConsumeBool();
  caps.repeatChar = in.ConsumeBool();
  caps.repeatUtf8 = in.ConsumeBool();
  caps.wrapsOnNextGlyph = in.ConsumeBool();
  return caps;
}

// One change to the screen between frames.
void Change(FuzzedDataProvider& in, Screen& s) {
  const int row = in.ConsumeIntegralInRange(1, Screen::kRows);
  const int col = in.ConsumeIntegralInRange(1, Screen::kCols);
  const Cell cell{in.ConsumeIntegral<uint8_t>(), in.ConsumeIntegral<uint8_t>()};
  switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0:
      s.at(row, col) = cell;
      break;
    case 1:  // a run along the row, as text is drawn
      for (int c = col, n = in.ConsumeIntegralInRange(1, 80); c <= Screen::kCols && n > 0; ++c, --n)
        s.at(row, c) = {static_cast<uint8_t>(cell.ch + c), cell.attr};
      break;
    case 2:
      s.cursor = {row, col, in.ConsumeBool(),
                  in.ConsumeBool() ? CursorShape::kBlock : CursorShape::kLowerHalf};
      break;
    default:
      s.textAttr = cell.attr;
      break;
  }
}

void CheckShows(const fuzz::TerminalModel& t, const Screen& s, int rows, int cols,
                const TermCaps& caps) {
  const int top = (rows - Screen::kRows) / 2, left = (cols - Screen::kCols) / 2;
  for (int r = 1; r <= Screen::kRows; ++r)
    for (int c = 1; c <= Screen::kCols; ++c) {
      const Cell& cell = s.at(r, c);
      const fuzz::TerminalModel::Cell& shown = t.at(top + r, left + c);
      const std::string_view glyph = GlyphFor(cell.ch, caps.utf8);
      const Pen want = PenFor(cell.attr, caps);
      // A blank shows no ink, whichever blank it is: only its background can be seen.
      const bool blank = IsBlankGlyph(glyph);
      const bool same = blank ? IsBlankGlyph(shown.glyph) && shown.pen.bg == want.bg &&
                                    shown.pen.reverse == want.reverse
                              : shown.glyph == glyph && shown.pen == want;
      if (!same) {
        std::fprintf(stderr,
                     "cell %d,%d (byte %d, attribute %d) shows '%s' fg %d bg %d bold %d blink %d "
                     "reverse %d; wants '%.*s' fg %d bg %d bold %d blink %d reverse %d\n",
                     r, c, cell.ch, cell.attr, shown.glyph.c_str(), shown.pen.fg, shown.pen.bg,
                     shown.pen.bold, shown.pen.blink, shown.pen.reverse,
                     static_cast<int>(glyph.size()), glyph.data(), want.fg, want.bg, want.bold,
                     want.blink, want.reverse);
        std::abort();
      }
    }
  if (caps.cursorVisibility) FUZZ_CHECK(t.cursorVisible() == s.cursor.visible);
  if (!s.cursor.visible) return;
  FUZZ_CHECK(t.row() == top + std::clamp(s.cursor.row, 1, Screen::kRows));
  FUZZ_CHECK(t.col() == left + std::clamp(s.cursor.col, 1, Screen::kCols));
  if (caps.cursorShape)
    FUZZ_CHECK(t.cursorStyle() == (s.cursor.shape == CursorShape::kBlock ? 2 : 4));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const TermCaps caps = CapsFrom(in);
  int rows = in.ConsumeIntegralInRange(20, 40), cols = in.ConsumeIntegralInRange(70, 100);
  fuzz::TerminalModel terminal(rows, cols, caps.backColourErase);
  Screen screen;
  TerminalState shown;
  for (int frame = 0; frame < 64 && in.remaining_bytes() > 0; ++frame) {
    for (int n = in.ConsumeIntegralInRange(0, 12); n > 0; --n) Change(in, screen);
    const int what = in.ConsumeIntegralInRange(0, 15);
    if (what == 0) {  // a resize
      rows = in.ConsumeIntegralInRange(20, 40);
      cols = in.ConsumeIntegralInRange(70, 100);
      terminal.Resize(rows, cols);
    } else if (what == 1) {  // a stop and continue: someone else wrote to the terminal
      shown.painted = false;
      FUZZ_CHECK(terminal.Feed("\x1b[31;44mshell$ ", true));
    }
    const Rendered r = RenderFrame(shown, screen, rows, cols, caps);
    if (!terminal.Feed(r.bytes, caps.utf8)) {
      std::fprintf(stderr, "the terminal misreads the frame: %s\n", terminal.error().c_str());
      std::abort();
    }
    shown = r.state;
    if (rows >= Screen::kRows && cols >= Screen::kCols)
      CheckShows(terminal, screen, rows, cols, caps);
  }
  return 0;
}
