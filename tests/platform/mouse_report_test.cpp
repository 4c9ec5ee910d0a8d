// Mouse reports as the key decoder reads them.
#include <gtest/gtest.h>

#include <vector>

#include "platform/key_decoder.h"
#include "platform/keys_of.h"
#include "screen/input.h"

namespace tova {
namespace {

using test::KeysOf;
using test::kT0;

using namespace std::chrono_literals;

// X10 form: Esc [ M, then button, column and row, each plus 32.
std::string X10(int button, int col, int row) {
  // Column 12 is sent as byte 44. A byte ends at 255, so 223 is the last column or row this form
  // can carry.
  return std::string("\033[M") + static_cast<char>(button + 32) + static_cast<char>(col + 32) +
         static_cast<char>(row + 32);
}

// The bytes of one read and all the inputs they must give; an empty list means that the report
// vanishes without a trace.
struct Row {
  std::string bytes;
  std::vector<Input> keys;
};

// Reports give the column first and Click takes the row first: 0;12;5 is Click(5, 12). The final M
// is a press and m a release. In the button number, 16 is Ctrl and leaves the click as it is,
// while 32 marks motion and 64 the wheel.
TEST(MouseReports, AFirstButtonPressIsAClickEverythingElseIsSwallowed) {
  const Row rows[] = {
      {"\033[<0;12;5M", {Input::Click(5, 12)}},
      {"\033[<0;300;120M", {Input::Click(120, 300)}},  // beyond what the X10 form can say
      {"\033[<16;3;4M", {Input::Click(4, 3)}},         // Ctrl held
      {"\033[<0;12;5m", {}},                           // released
      {"\033[<1;12;5M", {}},                           // middle button
      {"\033[<2;12;5M", {}},                           // right button
      {"\033[<32;12;5M", {}},                          // dragged
      {"\033[<35;12;5M", {}},                          // moved, no button
      {"\033[<64;12;5M", {}},                          // wheel up
      {"\033[<65;12;5M", {}},                          // wheel down
      {"\033[<0;12M", {}},                             // a number short
      {X10(0, 12, 5), {Input::Click(5, 12)}},
      {X10(3, 12, 5), {}},   // released
      {X10(2, 12, 5), {}},   // right button
      {X10(32, 12, 5), {}},  // dragged
      {X10(64, 12, 5), {}},  // wheel
      {X10(0, 1, 1) + "a", {Input::Click(1, 1), "a"}},
      {"\033[<0;2;3Mb\033[<0;2;3mc", {Input::Click(3, 2), "b", "c"}},
  };
  // The message leaves out the Esc at the front, so that a failure prints the report and does not
  // send it to the terminal.
  for (const Row& r : rows) EXPECT_EQ(KeysOf(r.bytes), r.keys) << r.bytes.substr(1);
}

TEST(MouseReports, ReportsSplitOverReadsAreOneClick) {
  const std::string x10 = X10(0, 40, 10);
  // The last split cuts the X10 report after its column byte, so the decoder must count three
  // bytes after the M before it decides.
  const std::vector<std::pair<std::string, std::string>> splits = {
      {"\033", "[<0;40;10M"}, {"\033[<", "0;40;10M"},    {"\033[<0;40", ";10M"},
      {"\033[<0;40;10", "M"}, {"\033[M", x10.substr(3)}, {x10.substr(0, 5), x10.substr(5)},
  };
  for (const auto& [first, second] : splits) {
    KeyDecoder d;
    d.Feed(first, kT0);
    // 5 ms is less than the delay of a lone Esc, so even the split right after Esc must still be
    // waiting.
    EXPECT_EQ(d.Next(kT0 + 5ms), std::nullopt) << first.substr(1);
    d.Feed(second, kT0 + 10ms);
    EXPECT_EQ(d.Next(kT0 + 10ms), Input::Click(10, 40)) << first.substr(1);
    EXPECT_EQ(d.Next(kT0 + 1s), std::nullopt);
  }
}

TEST(MouseReports, AReportThatNeverEndsLeaksNothing) {
  // The second one has button 0 (a space) and column 1 ('!', 33 - 32) but no row.
  for (std::string_view cut : {"\033[<0;40;1", "\033[M !"}) {
    KeyDecoder d;
    d.Feed(cut, kT0);
    EXPECT_EQ(d.Next(kT0 + 1s), std::nullopt) << cut.substr(1);
    d.Feed("x", kT0 + 2s);
    // The x typed later must be a key of its own and not be taken for the missing row.
    EXPECT_EQ(d.Next(kT0 + 2s), "x");
  }
}

TEST(MouseReports, AClickIsNoKey) {
  EXPECT_EQ(*Input::Click(25, 80).click(), (ClickCell{25, 80}));
  EXPECT_EQ(*Input::Click(300, 1000).click(), (ClickCell{300, 1000}));
  EXPECT_EQ(Input::Click(25, 80).key(), nullptr);
  // Built from single characters, since a literal that starts with a zero byte would give an empty
  // string.
  EXPECT_EQ(Input(std::string{'\0', ';'}).click(), nullptr);  // F1
  EXPECT_EQ(Input("a").click(), nullptr);
}

}  // namespace
}  // namespace tova
