#include "e2e/tmux_session.h"

#include <gtest/gtest.h>

#include "testkit/temp_dir.h"

namespace tova::test {
namespace {

// The harness itself, on a tiny program: what it types arrives, what is shown is read back
// with its colours, and the end of the program is seen.
TEST(TmuxHarness, TypesReadsColoursAndSeesTheEnd) {
  TempDir dir;
  WriteFile(dir / "show.sh",
            "printf '\\033[2J\\033[H\\033[1;31;44mred\\033[0m \\342\\225\\224 ready\\n'\n"
            "read line\nprintf 'got:%s\\n' \"$line\"\nexit 3\n");
  TmuxSession::Options options;
  options.workDir = dir.path();
  TmuxSession t({"sh", (dir / "show.sh").string()}, options);
  ASSERT_TRUE(t.WaitFor("ready"));
  auto styled = t.Styled();
  ASSERT_GE(styled.size(), 1u);
  ASSERT_GE(styled[0].size(), 5u);
  EXPECT_EQ(styled[0][0].glyph, "r");
  EXPECT_EQ(styled[0][0].fg, 1);
  EXPECT_EQ(styled[0][0].bg, 4);
  EXPECT_TRUE(styled[0][0].bold);
  EXPECT_EQ(styled[0][4].glyph, Glyphs("\xC9"));
  EXPECT_EQ(styled[0][4].bg, -1);
  EXPECT_TRUE(t.WaitForAt(1, 5, Glyphs("\xC9") + " ready"));
  t.Text("héllo");
  t.Keys({"Enter"});
  EXPECT_TRUE(t.WaitFor("got:héllo"));
  EXPECT_TRUE(t.WaitForEnd());
  EXPECT_EQ(t.ExitStatus(), 3);
}

}  // namespace
}  // namespace tova::test
