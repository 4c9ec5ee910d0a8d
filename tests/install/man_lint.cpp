/*
 * Feeds the page's source on standard input to groff and then to mandoc's lint mode, and fails the
 * calling test if either one prints anything.
 */
#include "install/man_lint.h"

#include <gtest/gtest.h>

#include "platform/child_process.h"

namespace tova {

void ExpectCleanManualPage(const std::string& roff) {
  ChildResult groff = RunChild({"groff", "-ww", "-z", "-man"}, roff, ChildOutput::kBoth);
  EXPECT_TRUE(groff.start.ok()) << "groff is needed to check the manual page";
  EXPECT_TRUE(groff.ok()) << groff.output;
  // With -z groff sets no page, so any output is a diagnostic; a warning alone can still leave
  // exit status 0.
  EXPECT_EQ(groff.output, "");
  ChildResult mandoc = RunChild({"mandoc", "-Tlint"}, roff, ChildOutput::kBoth);
  ASSERT_TRUE(mandoc.start.ok()) << "mandoc is needed to check the manual page";
  EXPECT_TRUE(mandoc.ok()) << mandoc.output;
  EXPECT_EQ(mandoc.output, "");
}

}  // namespace tova
