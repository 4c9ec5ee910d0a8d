// The field editor with any width, mask, text and keys: only the field's own cells change, no
// character outside the mask is ever typed in, and the text never outgrows the field.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <string>

#include "fuzz_check.h"
#include "screen/field_editor.h"
#include "screen/keys.h"

namespace {

using namespace tova;

struct OutOfKeys {};

// Keys from the fuzzer's data, one byte or an extended key each; none left ends the run.
class FuzzKeyboard : public Keyboard {
 public:
  explicit FuzzKeyboard(FuzzedDataProvider& in) : in_(in) {}
  Input Read() override {
    if (in_.remaining_bytes() == 0 || ++reads_ > 400) throw OutOfKeys{};
    const uint8_t first = in_.ConsumeIntegral<uint8_t>();
    if (first == 0) return ExtendedKey(in_.ConsumeIntegral<uint8_t>());
    return std::string(1, static_cast<char>(first));
  }

 private:
  FuzzedDataProvider& in_;
  int reads_ = 0;
};

bool Allowed(uint8_t ch, int mask) {
  mask &= 0xff;
  if (ch == ' ') return mask & chars::kBlank;
  if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z')) return mask & chars::kLetters;
  if (ch >= '0' && ch <= '9') return mask & chars::kDigits;
  if (ch >= 33 && ch <= 126) return mask & chars::kPunctuation;
  if (ch >= 128) return mask & chars::kHigh;
  return false;  // control characters are commands, never typed in
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const int width = in.ConsumeIntegralInRange(1, 80);
  const int start = in.ConsumeIntegralInRange(0, Screen::kRows * Screen::kCols - width);
  const int row = start / Screen::kCols + 1;
  const int col = start % Screen::kCols + 1;
  const int mask = in.ConsumeIntegral<int>();
  const int mustFill = in.ConsumeIntegralInRange(0, 1);
  const int attr = in.ConsumeIntegral<uint8_t>();
  const std::string initial = in.ConsumeRandomLengthString(100);

  FuzzKeyboard keyboard(in);
  NoSound sound;
  NoDisplay display;
  Console console(keyboard, sound, display);
  Screen& screen = console.screen();
  for (int r = 1; r <= Screen::kRows; ++r)
    for (int c = 1; c <= Screen::kCols; ++c)
      screen.at(r, c) = {static_cast<uint8_t>(r * 7 + c), static_cast<uint8_t>(r + c * 3)};
  const Screen before = screen;
  Ui ui(console);
  ui.insertMode = in.ConsumeBool();

  std::string text = initial;
  int ending = 0;
  try {
    ending = EditField(ui, text, width, row, col, mask, mustFill, attr);
    FUZZ_CHECK(static_cast<int>(text.size()) <= width);
  } catch (const OutOfKeys&) {
  }

  for (int r = 1; r <= Screen::kRows; ++r)
    for (int c = 1; c <= Screen::kCols; ++c) {
      const int index = (r - 1) * Screen::kCols + c - 1;
      if (index < start || index >= start + width) FUZZ_CHECK(screen.at(r, c) == before.at(r, c));
    }
  // What the field shows beyond the initial text: a character outside the mask shows no more
  // often than the initial text held it.
  std::array<int, 256> shown{}, had{};
  for (int i = 0; i < width; ++i) {
    const int index = start + i;
    ++shown[screen.at(index / Screen::kCols + 1, index % Screen::kCols + 1).ch];
  }
  for (uint8_t ch : initial.substr(0, static_cast<size_t>(width))) ++had[ch];
  for (int ch = 0; ch < 256; ++ch)
    if (ch != '-' && !Allowed(static_cast<uint8_t>(ch), mask)) FUZZ_CHECK(shown[ch] <= had[ch]);
  if (ending != 0) {
    std::array<int, 256> kept{};
    for (uint8_t ch : text) ++kept[ch];
    for (int ch = 0; ch < 256; ++ch)
      if (!Allowed(static_cast<uint8_t>(ch), mask)) FUZZ_CHECK(kept[ch] <= had[ch]);
  }
  return 0;
}
