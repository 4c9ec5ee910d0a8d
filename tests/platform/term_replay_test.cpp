// What each terminal receives, replayed on a model terminal: the bytes must leave exactly the
// screen's cells, whatever erasing and repeating the terminal's entry allowed the writer.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "platform/caps_for_term.h"
#include "platform/term_writer.h"
#include "testkit/screen_tour.h"
#include "testkit/temp_dir.h"
#include "testkit/terminal_model.h"
#include "testkit/test_console.h"

namespace tova {
namespace {

constexpr const char* kTerminals[] = {"xterm-256color", "tmux-256color", "screen", "linux"};

TermCaps CapsOf(const std::string& term) {
  TermCaps caps = test::CapsForTerm(term);
  caps.utf8 = true;  // whatever the test's locale
  return caps;
}

// Renders the screens one after the other, as the console presents them, onto a model
// terminal; returns the bytes of each frame.
struct Replay {
  Replay(const TermCaps& c, int height = 25, int width = 80)
      : caps(c), rows(height), cols(width), model(height, width, c) {}
  std::string Show(const Screen& screen) {
    Rendered r = RenderFrame(state, screen, rows, cols, caps);
    state = std::move(r.state);
    model.Feed(r.bytes);
    return r.bytes;
  }
  TermCaps caps;
  int rows, cols;
  TerminalState state;
  test::TerminalModel model;
};

// With TOVA_WRITE_GOLDEN set (`make golden`, after a change of the main menu or the writer
// that is meant), the bytes are written as the new golden files instead.
TEST(TermReplay, TheMainMenuFirstFrameIsTheGoldenBytesOnEachTerminal) {
  test::TempDir dir;
  const Screen menu = tour::ScreenAfter(dir.path(), {});
  const bool write = std::getenv("TOVA_WRITE_GOLDEN") != nullptr;
  for (const char* term : kTerminals) {
    SCOPED_TRACE(term);
    Replay replay(CapsOf(term));
    const std::string bytes = replay.Show(menu);
    const std::string golden =
        std::string(TOVA_SOURCE_DIR "/tests/platform/golden/") + "main_menu_" + term + ".bin";
    if (write) test::WriteFile(golden, bytes);
    EXPECT_EQ(bytes, test::ReadFile(golden));
    EXPECT_EQ(replay.model.Differences(menu), "");
  }
}

TEST(TermReplay, EveryFrameOfEveryScreenLeavesItsCellsOnEachTerminal) {
  test::TempDir dir;
  for (const tour::Stop& stop : tour::Stops()) {
    const std::vector<Screen> frames = tour::Presented(dir.path(), stop.keys);
    ASSERT_FALSE(frames.empty()) << stop.name;
    for (const char* term : kTerminals)
      for (auto [rows, cols] : {std::pair{25, 80}, std::pair{30, 100}}) {
        SCOPED_TRACE(stop.name + " on " + term + " " + std::to_string(cols));
        Replay replay(CapsOf(term), rows, cols);
        for (const Screen& frame : frames) {
          replay.Show(frame);
          ASSERT_EQ(replay.model.Differences(frame), "");
        }
      }
  }
}

// Boxes and text in random colours over a random background, as the screens are built: the
// orders the writer may paint in (a colour's strokes together, backgrounds erased first) and
// the clear it picks must still leave every cell, on each terminal and in a larger one too.
TEST(TermReplay, RandomFramesOfBoxesAndTextLeaveTheirCellsOnEachTerminal) {
  std::mt19937 random(27);
  auto pick = [&random](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  for (int run = 0; run < 40; ++run) {
    Screen screen;
    screen.cursor = {pick(1, 25), pick(1, 80), pick(0, 1) == 1, CursorShape::kBlock};
    for (int r = 1; r <= Screen::kRows; ++r)
      for (int c = 1; c <= Screen::kCols; ++c) screen.at(r, c) = {' ', 0x17};
    std::vector<Screen> frames;
    for (int frame = 0; frame < 3; ++frame) {
      for (int box = pick(1, 6); box > 0; --box) {
        const int top = pick(1, 25), left = pick(1, 80);
        const int bottom = std::min(25, top + pick(0, 12)),
                  right = std::min(80, left + pick(0, 60));
        const auto attr = static_cast<uint8_t>(pick(0, 255));
        const uint8_t ch = pick(0, 2) == 0 ? 0xCD : ' ';  // a border line or a blank area
        for (int r = top; r <= bottom; ++r)
          for (int c = left; c <= right; ++c) screen.at(r, c) = {ch, attr};
        const auto ink = static_cast<uint8_t>((attr & 0xF0) | pick(0, 15));
        const int row = pick(top, bottom), from = pick(left, right);
        for (int c = from; c <= std::min(right, from + pick(0, 20)); ++c)
          screen.at(row, c) = {static_cast<uint8_t>(pick(0, 2) == 0 ? ' ' : pick(33, 126)), ink};
      }
      frames.push_back(screen);
    }
    for (const char* term : kTerminals)
      for (auto [rows, cols] : {std::pair{25, 80}, std::pair{27, 81}}) {
        SCOPED_TRACE(std::string(term) + " run " + std::to_string(run) + " width " +
                     std::to_string(cols));
        Replay replay(CapsOf(term), rows, cols);
        for (const Screen& frame : frames) {
          replay.Show(frame);
          ASSERT_EQ(replay.model.Differences(frame), "");
        }
      }
  }
}

TEST(TermReplay, ATypedCharacterIsSentAloneAndAFieldMoveIsTheCursorMove) {
  test::TempDir dir;
  // The sales tax screen: the rate field, then the first tax flag below it.
  const std::vector<Screen> typed = tour::Presented(dir.path(), {"S", "7", "5", "\r"});
  ASSERT_GE(typed.size(), 4u);
  for (const char* term : kTerminals) {
    SCOPED_TRACE(term);
    Replay replay(CapsOf(term));
    for (size_t i = 0; i + 3 < typed.size(); ++i) replay.Show(typed[i]);
    replay.Show(typed[typed.size() - 3]);  // the 7, in whatever colour the frame left
    EXPECT_EQ(replay.Show(typed[typed.size() - 2]), "5");
    const std::string move = replay.Show(typed.back());
    EXPECT_EQ(move.find('m'), std::string::npos) << move;  // no colour change
    EXPECT_LE(move.size(), 17u) << move;
    EXPECT_EQ(replay.model.Differences(typed.back()), "");
  }
}

// A blank screen, then one row changed, on a terminal with or without erasing and repeating.
// After a clear in blue, a line in the clear's own pen goes out before a black area is erased:
// the pen is used while it is there, not changed back to after the erase.
TEST(TermReplay, TheClearsOwnPenIsWrittenBeforeTheBackgroundsAreErased) {
  TermCaps caps;
  caps.backColourErase = caps.eraseChars = caps.eraseLine = caps.repeatChar = true;
  caps.wrapsOnNextGlyph = true;
  caps.moves = {.column = true, .row = true, .up = true};
  Replay replay(caps);
  Screen screen;
  screen.cursor.visible = false;
  screen.textAttr = 0x17;
  screen.Clear();
  for (int c = 1; c <= Screen::kCols; ++c) screen.at(24, c) = {'_', 0x17};
  for (int r = 8; r <= 10; ++r)
    for (int c = 5; c <= 76; ++c) screen.at(r, c) = {' ', 0x00};
  EXPECT_EQ(replay.Show(screen),
            "\x1b[0;37;44m\x1b[2J\x1b[24H_\x1b[79b\x1b[40m\x1b[8;5H\x1b[72X\n\x1b[72X\n\x1b["
            "72X\x1b[?25l");
  EXPECT_EQ(replay.model.Differences(screen), "");
}

struct RowCase {
  const char* what;
  bool bce, ech, el, rep, wrap;
  int cols;  // the terminal's width; the screen is centred in a wider one (the cursor is left
             // on row 27 by the first frame's last erase)
  std::string row;  // the new text in bright white on blue from row 3, column 1 on
  std::string expected;
};

TEST(TermReplay, ErasingAndRepeatingAreUsedOnlyWhereTheTerminalHasThemAndTheyAreShorter) {
  const std::string line(10, '\xCD');  // ═, three bytes in UTF-8
  const std::string dbl = "\u2550";
  std::string tenDbl;
  for (int i = 0; i < 10; ++i) tenDbl += dbl;
  const RowCase cases[] = {
      {"plain", false, false, false, false, false, 80, line, "\x1b[3H\x1b[97;44m" + tenDbl},
      {"repeat after the glyph", false, false, false, true, false, 80, line,
       "\x1b[3H\x1b[97;44m" + dbl + "\x1b[9b"},
      {"repeat to the last column", false, false, false, true, false, 80, std::string(80, '\xCD'),
       "\x1b[3H\x1b[97;44m" + dbl + "\x1b[79b"},
      {"blanks to the edge erased", true, true, true, false, false, 80, "x" + std::string(79, ' '),
       "\x1b[3H\x1b[97;44mx\x1b[K"},
      {"blanks in a wider terminal", true, true, true, false, false, 100,
       "x" + std::string(79, ' '), "\x1b[22A\x1b[97;44mx\x1b[79X"},
      {"erase needs bce", false, true, true, true, false, 80, "x" + std::string(79, ' '),
       "\x1b[3H\x1b[97;44mx \x1b[78b"},
      {"a repeat of ASCII only", false, false, false, true, false, 80, line + std::string(10, 'x'),
       "\x1b[3H\x1b[97;44m" + tenDbl + "x\x1b[9b"},
      {"the next row by the wrap", false, false, false, true, true, 80,
       std::string(80, 'x') + std::string(80, 'y'), "\x1b[3H\x1b[97;44mx\x1b[79by\x1b[79b"},
      {"a move where the terminal does not wait to wrap", false, false, false, true, false, 80,
       std::string(80, 'x') + std::string(80, 'y'), "\x1b[3H\x1b[97;44mx\x1b[79b\x1b[4Hy\x1b[79b"},
      {"a move before an erase after the wrap", true, true, true, false, true, 80,
       std::string(160, 'x').replace(80, 80, 80, ' '),
       "\x1b[3H\x1b[97;44m" + std::string(80, 'x') + "\x1b[4H\x1b[K"},
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.what);
    TermCaps caps;
    caps.backColourErase = c.bce;
    caps.eraseChars = c.ech;
    caps.eraseLine = c.el;
    caps.repeatChar = c.rep;
    caps.wrapsOnNextGlyph = c.wrap;
    caps.repeatUtf8 = c.what != std::string_view("a repeat of ASCII only");
    Replay replay(caps, 25, c.cols);
    Screen screen;
    screen.cursor.visible = false;
    replay.Show(screen);
    for (size_t i = 0; i < c.row.size(); ++i)
      screen.at(3 + static_cast<int>(i) / 80, static_cast<int>(i) % 80 + 1) = {
          static_cast<uint8_t>(c.row[i]), 0x1F};
    EXPECT_EQ(replay.Show(screen), c.expected);
    EXPECT_EQ(replay.model.Differences(screen), "");
  }
}

}  // namespace
}  // namespace tova
