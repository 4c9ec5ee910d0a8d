#include "platform/term_writer.h"

#include <gtest/gtest.h>

#include "platform/term_moves.h"
#include "testkit/screen_tour.h"
#include "testkit/temp_dir.h"
#include "testkit/terminal_model.h"

namespace tova {
namespace {

TermCaps Tmux256() {
  TermCaps caps;
  caps.cursorShape = true;
  return caps;
}

// The main menu as it stands when the program first waits for a key.
Screen MainMenuAtFirstWait() {
  test::TempDir dir;
  return tour::ScreenAfter(dir.path(), {});
}

Rendered First(const Screen& screen, const TermCaps& caps = Tmux256(), int rows = 25,
               int cols = 80) {
  return RenderFrame(TerminalState{}, screen, rows, cols, caps);
}

TEST(TermWriter, ATypedCharacterChangesTheColourOnlyWhenTheLastCellSentHadAnother) {
  Screen menu = MainMenuAtFirstWait();
  Rendered first = First(menu);
  Screen typed = menu;
  typed.Teletype("B");  // the echo of the choice, in a colour the frame did not end in
  Rendered echo = RenderFrame(first.state, typed, 25, 80, Tmux256());
  const Pen echoPen = PenFor(typed.at(typed.cursor.row, typed.cursor.col - 1).attr, Tmux256());
  ASSERT_NE(first.state.pen, echoPen);
  EXPECT_EQ(echo.bytes, SgrChange(&first.state.pen, echoPen) + "B");
  typed.Teletype("C");
  EXPECT_EQ(RenderFrame(echo.state, typed, 25, 80, Tmux256()).bytes, "C");
  // Nothing changed: nothing sent.
  EXPECT_EQ(RenderFrame(echo.state, menu, 25, 80, Tmux256()).bytes.find("\x1b[2J"),
            std::string::npos);
  EXPECT_EQ(RenderFrame(first.state, menu, 25, 80, Tmux256()).bytes, "");
}

// A screen of grey blanks on black with the cursor hidden, the state after its first frame.
struct Blank {
  Screen screen;
  Rendered shown;
  explicit Blank(const TermCaps& caps = Tmux256()) {
    screen.cursor.visible = false;
    shown = First(screen, caps);
  }
  std::string Next(const TermCaps& caps = Tmux256()) {
    return RenderFrame(shown.state, screen, 25, 80, caps).bytes;
  }
};

TEST(TermWriter, OnlyChangedCellsAreSentWithTheShortestMoves) {
  Blank b;
  b.screen.at(3, 10) = {'x', 7};
  b.screen.at(3, 12) = {'y', 7};  // one unchanged blank between: rewritten, not skipped over
  b.screen.at(3, 40) = {'z', 7};
  b.screen.at(4, 40) = {'w', 7};  // a row down and a column back
  b.screen.at(5, 41) = {'v', 7};  // straight below the terminal's cursor
  b.screen.at(6, 1) = {'u', 7};   // the start of the next row
  b.screen.at(7, 6) = {'t', 7};   // the next row, some columns in
  b.screen.at(8, 40) = {'s', 7};  // the next row, far to the right
  EXPECT_EQ(b.Next(), "\x1b[3;10H\x1b[37mx y\x1b[27Cz\n\bw\nv\r\nu\n\x1b[4Ct\n\x1b[33Cs");
}

// Waiting at the last column to wrap, a carriage return is the one move every terminal makes
// alike: from the row's start a short move beats an address; where it does not, the address.
TEST(TermWriter, AMoveFromTheLastColumnStartsWithACarriageReturnWhereThatIsShorter) {
  TermCaps caps = Tmux256();
  caps.wrapsOnNextGlyph = true;
  test::TerminalModel model(25, 80, caps);
  Blank b(caps);
  model.Feed(b.shown.bytes);
  b.screen.at(5, 80) = {'a', 7};
  b.screen.at(6, 2) = {'b', 7};  // a row down, a column in: CR LF CUF
  b.screen.at(6, 80) = {'c', 7};
  b.screen.at(20, 40) = {'d', 7};  // far away: the address
  const Rendered r = RenderFrame(b.shown.state, b.screen, 25, 80, caps);
  EXPECT_EQ(r.bytes, "\x1b[5;80H\x1b[37ma\r\n\x1b[Cb\x1b[77Cc\x1b[20;40Hd");
  model.Feed(r.bytes);
  EXPECT_EQ(model.Differences(b.screen), "");
}

// Every move, replayed on the model, ends where it was asked to, and its cost is its length;
// a few show the forms a row down takes.
TEST(TermWriter, CursorMovesLandWhereAskedAndCostTheirLength) {
  struct Case {
    int row, col, toRow, toCol;
    std::string_view bytes;
  };
  const Case cases[] = {
      {5, 10, 6, 10, "\n"},        {5, 10, 6, 9, "\n\b"},         {5, 10, 7, 1, "\r\n\n"},
      {5, 10, 6, 3, "\n\x1b[7D"},  {5, 60, 6, 10, "\r\n\x1b[9C"}, {5, 10, 5, 10, ""},
      {0, 0, 6, 10, "\x1b[6;10H"}, {5, 10, 1, 1, "\x1b[H"},       {5, 10, 20, 40, "\x1b[20;40H"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CursorMove(c.row, c.col, c.toRow, c.toCol), c.bytes)
        << c.row << "," << c.col << " to " << c.toRow << "," << c.toCol;
  // Where the terminal has them, the column and row addresses and the reverse index, each
  // only where it is the shorter (a tie keeps the other form).
  const MoveForms all{.column = true, .row = true, .up = true};
  const Case shorter[] = {
      {5, 60, 6, 5, "\n\x1b[5G"}, {5, 60, 6, 10, "\r\n\x1b[9C"},  {5, 10, 4, 10, "\x1bM"},
      {5, 10, 4, 9, "\x1bM\b"},   {20, 10, 2, 10, "\x1b[2d"},     {5, 10, 6, 9, "\n\b"},
      {1, 10, 2, 10, "\n"},       {2, 10, 1, 13, "\x1bM\x1b[3C"},
  };
  for (const Case& c : shorter)
    EXPECT_EQ(CursorMove(c.row, c.col, c.toRow, c.toCol, all), c.bytes)
        << c.row << "," << c.col << " to " << c.toRow << "," << c.toCol;
  for (const MoveForms& forms : {MoveForms{}, all}) {
    TermCaps plain;  // no colour: the model's blank cells are the screen's
    plain.colours = 2;
    plain.cursorShape = false;
    plain.moves = forms;
    for (int row : {1, 2, 12, 24, 25})
      for (int col : {1, 2, 3, 5, 40, 78, 80})
        for (int toRow : {1, 2, 11, 13, 24, 25})
          for (int toCol : {1, 2, 4, 6, 41, 79, 80}) {
            test::TerminalModel model(25, 80, plain);
            const std::string move = CursorMove(row, col, toRow, toCol, forms);
            model.Feed(CursorMove(0, 0, row, col) + move);
            Screen at;
            at.cursor = {toRow, toCol, true, CursorShape::kBlock};
            ASSERT_EQ(model.Differences(at), "")
                << row << "," << col << " to " << toRow << "," << toCol << ": " << move;
            ASSERT_EQ(CursorMoveCost(row, col, toRow, toCol, forms), static_cast<int>(move.size()));
            // The writer's own quick cost, of the moves without the forms.
            ASSERT_EQ(CursorMoveCost(row, col, toRow, toCol),
                      static_cast<int>(CursorMove(row, col, toRow, toCol).size()));
          }
  }
}

TEST(TermWriter, ColoursChangeOnlyWhereTheyDiffer) {
  Blank b;
  b.screen.at(1, 1) = {'a', 0x1F};  // bright white on blue
  b.screen.at(1, 2) = {'b', 0x1E};  // yellow on blue: the foreground alone
  b.screen.at(1, 3) = {' ', 0x10};  // a blank on blue: no change at all
  b.screen.at(1, 4) = {'c', 0xCF};  // blinking bright white on red
  EXPECT_EQ(b.Next(), "\x1b[H\x1b[97;44ma\x1b[93mb \x1b[5;97;41mc");
}

// The Linux console shows blink as a bright background, so a blank shows it too: a blank
// takes its own blink, whatever the glyph before it had.
TEST(TermWriter, ABlankBesideBlinkingTextTakesItsOwnBlink) {
  Blank b;
  b.screen.at(1, 1) = {'c', 0xCF};  // blinking bright white on red
  b.screen.at(1, 2) = {' ', 0x4F};  // a blank on red, not blinking
  b.screen.at(1, 3) = {'d', 0x4F};
  b.screen.at(1, 4) = {' ', 0xCF};  // a blinking blank after text that does not blink
  EXPECT_EQ(b.Next(), "\x1b[H\x1b[5;97;41mc\x1b[25m d\x1b[5m ");
  // Blinking or not, the blank looks different: a change of blink alone is sent.
  Rendered shown = RenderFrame(b.shown.state, b.screen, 25, 80, Tmux256());
  b.screen.at(1, 2).attr = 0xCF;
  EXPECT_EQ(RenderFrame(shown.state, b.screen, 25, 80, Tmux256()).bytes, "\b\b\b ");
}

TEST(TermWriter, ColoursMapFromThePcOrder) {
  const int ansiOf[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int pc = 0; pc < 16; ++pc) EXPECT_EQ(AnsiColour(pc), ansiOf[pc]) << pc;
  TermCaps caps;
  EXPECT_EQ(PenFor(0x70, caps), (Pen{0, 7, false, false, false}));
  EXPECT_EQ(PenFor(0x3F, caps), (Pen{15, 6, false, false, false}));
  EXPECT_EQ(PenFor(0xCF, caps), (Pen{15, 1, false, true, false}));
  caps.colours = 8;  // bright foregrounds as bold
  EXPECT_EQ(PenFor(0x1E, caps), (Pen{3, 4, true, false, false}));
  caps.colours = 2;  // no colour: light backgrounds reversed
  EXPECT_EQ(PenFor(0x70, caps), (Pen{-1, -1, false, false, true}));
  caps.blink = false;
  EXPECT_FALSE(PenFor(0xCF, caps).blink);
}

TEST(TermWriter, EightColourTerminalsShowBrightAsBold) {
  TermCaps eight;
  eight.colours = 8;
  Blank b(eight);
  b.screen.at(1, 1) = {'a', 0x1F};
  b.screen.at(1, 2) = {'b', 0x17};
  EXPECT_EQ(b.Next(eight), "\x1b[H\x1b[1;37;44ma\x1b[22mb");
}

TEST(TermWriter, EveryByteHasAGlyphAndNoControlByteReachesTheTerminal) {
  struct Glyph {
    uint8_t byte;
    std::string_view utf8, ascii;
  };
  const Glyph glyphs[] = {
      {0xC9, "\u2554", "+"}, {0xCD, "\u2550", "="}, {0xBA, "\u2551", "|"}, {0xDB, "\u2588", "#"},
      {0xF0, "\u2261", "="}, {0x82, "\u00e9", "e"}, {0x00, " ", " "},      {0x07, "\u2022", "."},
      {0x1B, "\u2190", "<"}, {0x7F, "\u2302", "^"}, {0xFF, "\u00a0", " "},
  };
  for (const Glyph& g : glyphs) {
    EXPECT_EQ(GlyphFor(g.byte, true), g.utf8) << int{g.byte};
    EXPECT_EQ(GlyphFor(g.byte, false), g.ascii) << int{g.byte};
  }
  for (int b = 0; b < 256; ++b) {
    std::string_view ascii = GlyphFor(static_cast<uint8_t>(b), false);
    ASSERT_EQ(ascii.size(), 1u) << b;
    EXPECT_TRUE(ascii[0] >= 32 && ascii[0] < 127) << b;
    for (unsigned char c : GlyphFor(static_cast<uint8_t>(b), true)) EXPECT_GE(c, 32) << b;
  }
}

TEST(TermWriter, AControlByteInACellIsShownAsItsGlyph) {
  Blank b;
  b.screen.at(1, 1) = {0x1B, 7};
  b.screen.at(1, 2) = {0x07, 7};
  b.screen.at(1, 3) = {0x0D, 7};
  EXPECT_EQ(b.Next(), "\x1b[H\x1b[37m\u2190\u2022\u266a");
}

TEST(TermWriter, CursorVisibilityAndShapeAreSentWhenTheyChange) {
  Blank b;
  b.screen.cursor = {5, 6, true, CursorShape::kBlock};
  Rendered shown = RenderFrame(b.shown.state, b.screen, 25, 80, Tmux256());
  EXPECT_EQ(shown.bytes, "\x1b[5;6H\x1b[2 q\x1b[?25h");
  b.screen.cursor.shape = CursorShape::kLowerHalf;
  b.screen.cursor.col = 7;
  EXPECT_EQ(RenderFrame(shown.state, b.screen, 25, 80, Tmux256()).bytes, "\x1b[C\x1b[4 q");
  b.screen.cursor.visible = false;
  EXPECT_EQ(RenderFrame(shown.state, b.screen, 25, 80, Tmux256()).bytes, "\x1b[?25l");
  TermCaps noShapes;  // screen and the Linux console
  b.screen.cursor.visible = true;
  EXPECT_EQ(RenderFrame(b.shown.state, b.screen, 25, 80, noShapes).bytes, "\x1b[5;7H\x1b[?25h");
}

TEST(TermWriter, ALargerTerminalShowsTheScreenCentred) {
  Screen s;
  s.cursor.visible = false;
  s.at(1, 1) = {'a', 7};
  std::string bytes = First(s, Tmux256(), 30, 100).bytes;
  EXPECT_EQ(bytes.rfind("\x1b[0m\x1b[2J\x1b[3;11H", 0), 0u) << bytes.substr(0, 20);
  EXPECT_NE(bytes.find("\x1b[3;11H\x1b[37;40ma"), std::string::npos);
}

TEST(TermWriter, ASmallerTerminalShowsANoticeUntilItIsLargeEnough) {
  Screen s;
  Rendered small = First(s, Tmux256(), 20, 60);
  EXPECT_NE(small.bytes.find(TooSmallNotice(20, 60)), std::string::npos);
  EXPECT_NE(small.bytes.find("\x1b[?25l"), std::string::npos);
  EXPECT_EQ(RenderFrame(small.state, s, 20, 60, Tmux256()).bytes, "");
  Rendered narrow = RenderFrame(small.state, s, 24, 30, Tmux256());
  EXPECT_NE(narrow.bytes.find(TooSmallNotice(24, 30).substr(0, 30)), std::string::npos);
  Rendered big = RenderFrame(narrow.state, s, 25, 80, Tmux256());
  EXPECT_EQ(big.bytes.rfind("\x1b[0m\x1b[2J", 0), 0u);
  EXPECT_EQ(big.bytes, First(s).bytes);
}

TEST(TermWriter, AnUnpaintedStateRepaintsEverything) {
  Blank b;
  TerminalState lost = b.shown.state;
  lost.painted = false;  // after a resize signal
  EXPECT_EQ(RenderFrame(lost, b.screen, 25, 80, Tmux256()).bytes.rfind("\x1b[0m\x1b[2J", 0), 0u);

  // After a stop and continue the shell has had the terminal, its cursor shown in the user's
  // shape: the repaint sets both again, whatever the last frame had sent.
  b.screen.cursor = {5, 6, false, CursorShape::kBlock};
  lost = RenderFrame(b.shown.state, b.screen, 25, 80, Tmux256()).state;
  lost.painted = false;
  EXPECT_NE(RenderFrame(lost, b.screen, 25, 80, Tmux256()).bytes.find("\x1b[?25l"),
            std::string::npos);
  b.screen.cursor.visible = true;
  lost = RenderFrame(b.shown.state, b.screen, 25, 80, Tmux256()).state;
  lost.painted = false;
  const std::string again = RenderFrame(lost, b.screen, 25, 80, Tmux256()).bytes;
  EXPECT_NE(again.find("\x1b[2 q\x1b[?25h"), std::string::npos) << again;
}

}  // namespace
}  // namespace tova
