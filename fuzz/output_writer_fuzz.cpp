// The output writer: random frames, replayed through a small terminal model, leave the
// terminal showing exactly the cell grid (each cell's glyph in its colours, the cursor where
// and as the screen has it), and no raw control byte from a cell ever goes out.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdio>

#include "fuzz_check.h"
#include "platform/term_writer.h"
#include "testkit/terminal_model.h"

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
  caps.moves.column = in.ConsumeBool();
  caps.moves.row = in.ConsumeBool();
  caps.moves.up = in.ConsumeBool();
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

// Any fault in the bytes so far, or any difference between what the terminal shows and the
// cells, stops the run with what it is. The notice of a terminal too small is not checked.
void Check(const test::TerminalModel& t, const Screen& s, int rows, int cols) {
  const bool fits = rows >= Screen::kRows && cols >= Screen::kCols;
  const std::string faults = fits               ? t.Differences(s)
                             : t.errors.empty() ? ""
                                                : "unknown: " + t.errors.front() + "\n";
  if (faults.empty()) return;
  std::fprintf(stderr, "%s", faults.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const TermCaps caps = CapsFrom(in);
  int rows = in.ConsumeIntegralInRange(20, 40), cols = in.ConsumeIntegralInRange(70, 100);
  test::TerminalModel terminal(rows, cols, caps);
  Screen screen;
  TerminalState shown;
  for (int frame = 0; frame < 64 && in.remaining_bytes() > 0; ++frame) {
    for (int n = in.ConsumeIntegralInRange(0, 12); n > 0; --n) Change(in, screen);
    const int what = in.ConsumeIntegralInRange(0, 15);
    if (what == 0) {  // a resize
      rows = in.ConsumeIntegralInRange(20, 40);
      cols = in.ConsumeIntegralInRange(70, 100);
      terminal.Resize(rows, cols);
    } else if (what == 1) {  // a stop and continue: a shell's prompt in its own colours
      shown.painted = false;
      FUZZ_CHECK(terminal.Feed("\r\x1b[31;44mshell$ "));
    }
    const Rendered r = RenderFrame(shown, screen, rows, cols, caps);
    terminal.Feed(r.bytes);
    Check(terminal, screen, rows, cols);
    shown = r.state;
  }
  return 0;
}
