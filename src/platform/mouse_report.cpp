#include "platform/mouse_report.h"

#include <algorithm>

namespace tova {
namespace {

// Bits of the button number both forms report: the low two name the button (3 is a release
// in the X10 form), 32 a drag, 64 and 128 the wheel and the extra buttons. Shift, Alt and
// Ctrl (4, 8, 16) do not make a click any less of one.
constexpr int kButtonBits = 0x03 | 0x20 | 0x40 | 0x80;

std::optional<ClickCell> ClickAt(bool firstButtonDown, int row, int col) {
  if (!firstButtonDown) return std::nullopt;
  return ClickCell{row, col};
}

bool FirstButtonDown(int button) {
  return (button & kButtonBits) == 0;
}

constexpr size_t kX10Length = 6;  // Esc [ M and three bytes
constexpr int kX10Offset = 32;

MouseReport X10(std::string_view b) {
  if (b.size() < kX10Length) return {MouseReport::kNeedMore};
  auto value = [&](size_t at) { return static_cast<unsigned char>(b[at]) - kX10Offset; };
  const int button = value(3);
  return {MouseReport::kReport, kX10Length,
          ClickAt(button >= 0 && FirstButtonDown(button), value(5), value(4))};
}

// Esc [ < b ; x ; y M or m: three decimal numbers, nothing else.
MouseReport Sgr(std::string_view b) {
  int numbers[3] = {0, 0, 0};
  size_t count = 0;
  bool digits = false;
  for (size_t i = 3; i < b.size(); ++i) {
    const char c = b[i];
    if (c >= '0' && c <= '9') {
      numbers[count] = std::min(numbers[count] * 10 + (c - '0'), 100000);
      digits = true;
    } else if (c == ';' && digits && count < 2) {
      ++count;
      digits = false;
    } else if ((c == 'M' || c == 'm') && digits && count == 2) {
      return {MouseReport::kReport, i + 1,
              ClickAt(c == 'M' && FirstButtonDown(numbers[0]), numbers[2], numbers[1])};
    } else {
      return {};
    }
  }
  return {MouseReport::kNeedMore};
}

}  // namespace

MouseReport ParseMouseReport(std::string_view b, bool timedOut) {
  if (b.size() < 3 || b[0] != '\x1b' || b[1] != '[') return {};
  MouseReport r = b[2] == '<' ? Sgr(b) : b[2] == 'M' ? X10(b) : MouseReport{};
  // Half a report is swallowed whole: none of it is a key.
  if (r.kind == MouseReport::kNeedMore && timedOut) return {MouseReport::kReport, b.size()};
  return r;
}

}  // namespace tova
