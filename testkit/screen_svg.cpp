#include "testkit/screen_svg.h"

#include <array>
#include <map>
#include <span>

#include "screen/cp437.h"

namespace tova {
namespace {

constexpr int kCellWidth = 9;
constexpr int kCellHeight = 16;
constexpr int kBaseline = 12;  // from the top of a cell

// The sixteen colours of the PC's colour text modes, in the order of the attribute's bits.
constexpr std::array<const char*, 16> kPalette = {
    "#000000", "#0000aa", "#00aa00", "#00aaaa", "#aa0000", "#aa00aa", "#aa5500", "#aaaaaa",
    "#555555", "#5555ff", "#55ff55", "#55ffff", "#ff5555", "#ff55ff", "#ffff55", "#ffffff",
};

int Foreground(uint8_t attr) {
  return attr & 15;
}
int Background(uint8_t attr) {
  return (attr >> 4) & 7;
}
bool Blinks(uint8_t attr) {
  return (attr & 128) != 0;
}

// The line and block characters, drawn as rectangles that meet their neighbours the way the
// PC's character generator joins them (no font does that reliably).
struct Bar {
  int x, y, w, h;  // within the 9 x 16 cell
};
constexpr int V1 = 2, V2 = 6, H1 = 5, H2 = 9;  // the two strokes of a double line
constexpr int S = 4, T = 7;                    // the stroke of a single line
constexpr Bar kDoubleDownRight[] = {
    {V1, H1, 9 - V1, 2}, {V1, H1, 2, 16 - H1}, {V2, H2, 9 - V2, 2}, {V2, H2, 2, 16 - H2}};
constexpr Bar kDoubleDownLeft[] = {
    {0, H1, V2 + 2, 2}, {V2, H1, 2, 16 - H1}, {0, H2, V1 + 2, 2}, {V1, H2, 2, 16 - H2}};
constexpr Bar kDoubleUpRight[] = {
    {V1, 0, 2, H2 + 2}, {V1, H2, 9 - V1, 2}, {V2, 0, 2, H1 + 2}, {V2, H1, 9 - V2, 2}};
constexpr Bar kDoubleUpLeft[] = {
    {V2, 0, 2, H2 + 2}, {0, H2, V2 + 2, 2}, {V1, 0, 2, H1 + 2}, {0, H1, V1 + 2, 2}};
constexpr Bar kDoubleAcross[] = {{0, H1, 9, 2}, {0, H2, 9, 2}};
constexpr Bar kDoubleDown[] = {{V1, 0, 2, 16}, {V2, 0, 2, 16}};
constexpr Bar kSingleAcross[] = {{0, T, 9, 2}};
constexpr Bar kSingleDown[] = {{S, 0, 2, 16}};
constexpr Bar kSingleDownRight[] = {{S, T, 9 - S, 2}, {S, T, 2, 16 - T}};
constexpr Bar kSingleDownLeft[] = {{0, T, S + 2, 2}, {S, T, 2, 16 - T}};
constexpr Bar kSingleUpRight[] = {{S, 0, 2, T + 2}, {S, T, 9 - S, 2}};
constexpr Bar kSingleUpLeft[] = {{S, 0, 2, T + 2}, {0, T, S + 2, 2}};
constexpr Bar kFullBlock[] = {{0, 0, 9, 16}};
constexpr Bar kLowerHalf[] = {{0, 8, 9, 8}};
constexpr Bar kUpperHalf[] = {{0, 0, 9, 8}};
constexpr Bar kLeftHalf[] = {{0, 0, 5, 16}};
constexpr Bar kRightHalf[] = {{5, 0, 4, 16}};

std::span<const Bar> Bars(uint8_t ch) {
  switch (ch) {
    case 0xC9:
      return kDoubleDownRight;
    case 0xBB:
      return kDoubleDownLeft;
    case 0xC8:
      return kDoubleUpRight;
    case 0xBC:
      return kDoubleUpLeft;
    case 0xCD:
      return kDoubleAcross;
    case 0xBA:
      return kDoubleDown;
    case 0xC4:
      return kSingleAcross;
    case 0xB3:
      return kSingleDown;
    case 0xDA:
      return kSingleDownRight;
    case 0xBF:
      return kSingleDownLeft;
    case 0xC0:
      return kSingleUpRight;
    case 0xD9:
      return kSingleUpLeft;
    case 0xDB:
      return kFullBlock;
    case 0xDC:
      return kLowerHalf;
    case 0xDF:
      return kUpperHalf;
    case 0xDD:
      return kLeftHalf;
    case 0xDE:
      return kRightHalf;
    default:
      return {};
  }
}

// No glyph to write: a blank, or a character drawn as bars.
bool Blank(const Cell& cell) {
  return cell.ch == ' ' || cell.ch == 0 || cell.ch == 255 || !Bars(cell.ch).empty();
}

std::string Number(int n) {
  return std::to_string(n);
}

std::string Glyph(uint8_t byte) {
  switch (byte) {
    case '&':
      return "&amp;";
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    default:
      return EncodeUtf8(Cp437ToUnicode(byte));
  }
}

// One rectangle for each run of cells of one background colour in a row.
void Backgrounds(const Screen& screen, std::string& svg) {
  for (int row = 1; row <= Screen::kRows; ++row)
    for (int col = 1; col <= Screen::kCols;) {
      int bg = Background(screen.at(row, col).attr);
      int end = col;
      while (end < Screen::kCols && Background(screen.at(row, end + 1).attr) == bg) ++end;
      if (bg != 0)
        svg += "<rect x=\"" + Number((col - 1) * kCellWidth) + "\" y=\"" +
               Number((row - 1) * kCellHeight) + "\" width=\"" +
               Number((end - col + 1) * kCellWidth) + "\" height=\"" + Number(kCellHeight) +
               "\" fill=\"" + kPalette[bg] + "\"/>\n";
      col = end + 1;
    }
}

// One text element for each run of visible glyphs of one colour in a row, every glyph placed
// on its own cell so that no font can shift the columns.
void Glyphs(const Screen& screen, std::string& svg) {
  for (int row = 1; row <= Screen::kRows; ++row)
    for (int col = 1; col <= Screen::kCols;) {
      const Cell& first = screen.at(row, col);
      if (Blank(first)) {
        ++col;
        continue;
      }
      uint8_t look = first.attr & 0x8f;  // foreground and blink
      std::string xs, text;
      for (; col <= Screen::kCols; ++col) {
        const Cell& cell = screen.at(row, col);
        if (Blank(cell) || (cell.attr & 0x8f) != look) break;
        xs += (xs.empty() ? "" : " ") + Number((col - 1) * kCellWidth);
        text += Glyph(cell.ch);
      }
      svg += "<text x=\"" + xs + "\" y=\"" + Number((row - 1) * kCellHeight + kBaseline) +
             "\" fill=\"" + kPalette[Foreground(look)] + "\"" +
             (Blinks(look) ? " class=\"blink\"" : "") + ">" + text + "</text>\n";
    }
}

// One path for each colour (and blink) of the line and block characters.
void LineCharacters(const Screen& screen, std::string& svg) {
  std::map<uint8_t, std::string> paths;
  for (int row = 1; row <= Screen::kRows; ++row)
    for (int col = 1; col <= Screen::kCols; ++col) {
      const Cell& cell = screen.at(row, col);
      for (const Bar& bar : Bars(cell.ch))
        paths[cell.attr & 0x8f] += "M" + Number((col - 1) * kCellWidth + bar.x) + " " +
                                   Number((row - 1) * kCellHeight + bar.y) + "h" + Number(bar.w) +
                                   "v" + Number(bar.h) + "h-" + Number(bar.w) + "z";
    }
  for (const auto& [look, d] : paths)
    svg += "<path d=\"" + d + "\" fill=\"" + kPalette[Foreground(look)] + "\"" +
           (Blinks(look) ? " class=\"blink\"" : "") + "/>\n";
}

// The cursor in the colour of the text under it: a full block while inserting, the lower
// half of the cell while overwriting, blinking as the PC's does.
void CursorMark(const Screen& screen, std::string& svg) {
  const Cursor& c = screen.cursor;
  if (!c.visible || c.row < 1 || c.row > Screen::kRows || c.col < 1 || c.col > Screen::kCols)
    return;
  int height = c.shape == CursorShape::kBlock ? kCellHeight : kCellHeight / 2;
  svg += "<rect class=\"cursor\" x=\"" + Number((c.col - 1) * kCellWidth) + "\" y=\"" +
         Number(c.row * kCellHeight - height) + "\" width=\"" + Number(kCellWidth) +
         "\" height=\"" + Number(height) + "\" fill=\"" +
         kPalette[Foreground(screen.at(c.row, c.col).attr)] + "\"/>\n";
}

}  // namespace

std::string ScreenSvg(const Screen& screen) {
  const int width = Screen::kCols * kCellWidth;
  const int height = Screen::kRows * kCellHeight;
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Number(width) +
                    "\" height=\"" + Number(height) + "\" viewBox=\"0 0 " + Number(width) + " " +
                    Number(height) + "\">\n";
  svg +=
      "<style>text{font-family:'DejaVu Sans Mono',Consolas,'Liberation Mono',monospace;"
      "font-size:15px;white-space:pre}"
      ".blink{animation:blink 1.07s steps(1) infinite}"
      ".cursor{animation:blink 0.53s steps(1) infinite}"
      "@keyframes blink{50%{opacity:0}}</style>\n";
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"" + std::string(kPalette[0]) + "\"/>\n";
  Backgrounds(screen, svg);
  LineCharacters(screen, svg);
  Glyphs(screen, svg);
  CursorMark(screen, svg);
  svg += "</svg>\n";
  return svg;
}

}  // namespace tova
