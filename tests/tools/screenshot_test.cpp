// The pictures of the screens: drawn true to the cells, and the committed ones still current.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "platform/child_process.h"
#include "testkit/screen_svg.h"
#include "testkit/temp_dir.h"

namespace tova {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::TempDir;

bool Has(const std::string& svg, const std::string& part) {
  return svg.find(part) != std::string::npos;
}

// One screen holds a case for each way of drawing: a blinking character that needs escaping, a
// code page character turned into Unicode, and a frame corner drawn as a path.
TEST(ScreenSvg, ColoursGlyphsBlinkAndLines) {
  Screen screen;
  screen.at(1, 1) = {'&', 0x80 | Attr(4, 1)};  // blinking red on blue
  screen.at(1, 2) = {0xE1, Attr(14, 0)};       // code page 437's sharp s
  screen.at(2, 1) = {0xC9, Attr(15, 3)};       // a frame's corner, drawn as bars
  screen.cursor = {2, 1, false, CursorShape::kBlock};
  std::string svg = ScreenSvg(screen);
  // A cell is 9 wide and 16 high, so column 2 starts at x 9 and row 2 at y 16.
  EXPECT_TRUE(Has(svg, "<rect x=\"0\" y=\"0\" width=\"9\" height=\"16\" fill=\"#0000aa\"/>"));
  EXPECT_TRUE(Has(svg, "<text x=\"0\" y=\"12\" fill=\"#aa0000\" class=\"blink\">&amp;</text>"));
  EXPECT_TRUE(Has(svg, "<text x=\"9\" y=\"12\" fill=\"#ffff55\">\u00DF</text>"));
  EXPECT_TRUE(Has(svg, "<path d=\"M2 21h7v2h-7z"));
  EXPECT_TRUE(Has(svg, "fill=\"#ffffff\"/>"));
  EXPECT_FALSE(Has(svg, "\xC9")) << "the corner is not written as a glyph";
  EXPECT_FALSE(Has(svg, "class=\"cursor\"")) << "a hidden cursor is not drawn";
  // Only the visibility changes here, so the cursor's rectangle, at row 2 and thus y 16, comes
  // from that alone.
  screen.cursor.visible = true;
  EXPECT_TRUE(Has(ScreenSvg(screen),
                  "<rect class=\"cursor\" x=\"0\" y=\"16\" width=\"9\" "
                  "height=\"16\" fill=\"#ffffff\"/>"));
}

// A set makes the comparison independent of the order in which a directory lists its entries.
std::set<std::string> Names(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename());
  return names;
}

TEST(Screenshots, TheCommittedPicturesAreWhatTheProgramDraws) {
  TempDir fresh;
  ChildResult drawn =
      RunChild({TOVA_BINARY_DIR "/tova_screenshot", fresh.path()}, "", ChildOutput::kBoth);
  // Ends the test with the tool's output when it failed, since comparing a half-filled directory
  // would bury the cause.
  ASSERT_TRUE(drawn.ok()) << drawn.output;
  const fs::path committed = fs::path(TOVA_SOURCE_DIR) / "docs/screens";
  // Comparing the sets finds a committed picture that is no longer drawn, which the loop over the
  // fresh names would miss.
  EXPECT_EQ(Names(fresh.path()), Names(committed));
  for (const std::string& name : Names(fresh.path()))
    EXPECT_EQ(ReadFile(fresh / name), ReadFile(committed / name))
        << "docs/screens/" << name << " no longer shows the screen: run make screenshots";
}

}  // namespace
}  // namespace tova
