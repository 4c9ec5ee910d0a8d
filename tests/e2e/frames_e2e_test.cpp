// The writer's frames on a real terminal: every cell tmux shows is the cell model's, for each
// screen reached from the main menu and for each screen painted anew after a resize. The
// shortest ways the writer takes (addresses, column and row addresses, the reverse index,
// erases, repeats, the wrap at the last column) must land where the model says they do.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <thread>

#include "e2e/tmux_session.h"
#include "platform/caps_for_term.h"
#include "platform/term_caps.h"
#include "platform/term_style.h"
#include "testkit/screen_tour.h"
#include "testkit/temp_dir.h"

namespace tova {
namespace {

using namespace std::chrono_literals;
using test::TempDir;
using test::TmuxSession;

const std::string kBinary = TOVA_BINARY_DIR "/tovacfg";
const std::string kPrompt = "Enter '1st LETTER' Of Your Selection:";
const std::set<std::string> kVisited = {"main menu", "S sales tax", "P F footer", "B backups",
                                        "C categories"};

// The cells that differ, one line each; "" when none does. A cell tmux leaves out at a row's
// end is one it holds as erased: its background cannot be read back, only that it is blank.
std::string Differences(const std::vector<std::vector<TmuxSession::Cell>>& shown,
                        const Screen& want, const TermCaps& caps) {
  std::string out;
  for (int r = 1; r <= Screen::kRows; ++r)
    for (int c = 1; c <= Screen::kCols; ++c) {
      const Cell& cell = want.at(r, c);
      const std::string glyph(GlyphFor(cell.ch, caps.utf8));
      const bool blank = IsBlankGlyph(glyph);
      const auto& row =
          static_cast<size_t>(r) <= shown.size() ? shown[r - 1] : std::vector<TmuxSession::Cell>{};
      std::string why;
      if (static_cast<size_t>(c) > row.size()) {
        if (!blank) why = "missing";
      } else {
        const TmuxSession::Cell& got = row[c - 1];
        const Pen pen = PenFor(cell.attr, caps);
        if (got.glyph != glyph) why = "glyph " + got.glyph;
        if (got.bg != pen.bg) why += " bg " + std::to_string(got.bg);
        if (!blank && (got.fg != pen.fg || got.bold != pen.bold))
          why += " fg " + std::to_string(got.fg) + (got.bold ? " bold" : "");
        if (got.blink != pen.blink) why += " blink";
      }
      if (!why.empty())
        out += std::to_string(r) + "," + std::to_string(c) + " wants '" + glyph + "' " +
               std::to_string(cell.attr) + ": " + why + "\n";
    }
  return out;
}

std::string Glyphs(const std::string& bytes) {
  std::string out;
  for (char b : bytes) out += GlyphFor(static_cast<uint8_t>(b), true);
  return out;
}

// Waits for the first word of the screen where a 100 x 30 terminal shows it, centred.
bool ShownCentred(TmuxSession& tmux, const Screen& screen) {
  for (int r = 1; r <= Screen::kRows; ++r) {
    const std::string text = screen.Text(r);
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    const std::string word = text.substr(first, text.find(' ', first) - first);
    return tmux.WaitForAt(r + 2, static_cast<int>(first) + 11, Glyphs(word));
  }
  return false;
}

// Polls until tmux shows `want` (frames arrive as the program writes them).
std::string SettledDifferences(TmuxSession& tmux, const Screen& want, const TermCaps& caps) {
  std::string diff;
  for (auto until = std::chrono::steady_clock::now() + 5s; std::chrono::steady_clock::now() < until;
       std::this_thread::sleep_for(20ms)) {
    diff = Differences(tmux.Styled(), want, caps);
    if (diff.empty()) break;
  }
  return diff;
}

TEST(FramesOnATerminal, EveryCellTmuxShowsIsTheModelsOnEveryScreenAndAfterARepaint) {
  for (const std::string term : {"tmux-256color", "screen", "xterm-256color"}) {
    SCOPED_TRACE(term);
    TermCaps caps = test::CapsForTerm(term);
    caps.utf8 = true;  // the pane's locale
    TempDir run, model;
    TmuxSession::Options options;
    options.workDir = run.path();
    options.term = term;
    // A pane's own environment names its tmux: the program then repeats only what tmux repeats.
    options.env = {"TMUX=/tmp/tmux-frames/default,1,0"};
    TmuxSession tmux({kBinary}, options);
    ASSERT_TRUE(tmux.WaitForAt(19, 21, kPrompt)) << tmux.Dump();
    for (const tour::Stop& stop : tour::Stops()) {
      // A screen of each kind: boxes and columns, fields, a nested one, a long list of fields.
      if (!kVisited.contains(stop.name)) continue;
      SCOPED_TRACE(stop.name);
      for (const std::string& key : stop.keys) tmux.Text(key);
      const Screen want = tour::ScreenAfter(model.path(), stop.keys);
      EXPECT_EQ(SettledDifferences(tmux, want, caps), "") << tmux.Dump();
      // Painted anew: centred in a larger terminal, then at the screen's size again.
      tmux.Tmux({"resize-window", "-t", "t", "-x", "100", "-y", "30"});
      ASSERT_TRUE(ShownCentred(tmux, want)) << tmux.Dump();
      tmux.Tmux({"resize-window", "-t", "t", "-x", "80", "-y", "25"});
      EXPECT_EQ(SettledDifferences(tmux, want, caps), "") << tmux.Dump();
      for (size_t k = 0; k < stop.keys.size(); ++k) tmux.Keys({"F1"});  // a menu back each
      ASSERT_TRUE(tmux.WaitForAt(19, 21, kPrompt)) << tmux.Dump();
    }
  }
}

}  // namespace
}  // namespace tova
