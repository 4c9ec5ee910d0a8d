// `cmake --install` into a scratch root: what lands where, and that it runs from there.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "install/man_lint.h"
#include "platform/child_process.h"
#include "testkit/temp_dir.h"

namespace tova {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::TempDir;

TEST(Install, IntoADestdirUnderItsPrefix) {
  TempDir root;
  ChildResult install = RunChild({"cmake", "--install", TOVA_BINARY_DIR, "--prefix", "/opt/tova"},
                                 "", ChildOutput::kBoth, {"DESTDIR=" + root.path().string()});
  ASSERT_TRUE(install.ok()) << install.output;
  const fs::path prefix = root / "opt/tova";

  const fs::path program = prefix / "bin/tovacfg";
  ASSERT_TRUE(fs::exists(program));
  ChildResult help = RunChild({program, "--help"}, "", ChildOutput::kBoth);
  EXPECT_EQ(help.exitStatus, 0);
  EXPECT_NE(help.output.find("Usage: tovacfg"), std::string::npos) << help.output;
  ChildResult version = RunChild({program, "--version"}, "", ChildOutput::kBoth);
  EXPECT_EQ(version.exitStatus, 0);
  EXPECT_EQ(version.output.rfind("tovacfg 6.4 ", 0), 0u) << version.output;

  const fs::path doc = prefix / "share/doc/tovacfg";
  EXPECT_EQ(ReadFile(doc / "README.md"), ReadFile(fs::path(TOVA_SOURCE_DIR) / "README.md"));
  EXPECT_TRUE(fs::exists(doc / "demo/CUSTOMER.RAN"));
  EXPECT_TRUE(fs::exists(doc / "demo/drive-a/INVOICE.RAN"));
  EXPECT_NE(fs::status(doc / "demo/TOVA.EXE").permissions() & fs::perms::owner_exec,
            fs::perms::none);

  EXPECT_EQ(ReadFile(prefix / "share/bash-completion/completions/tovacfg"),
            ReadFile(fs::path(TOVA_SOURCE_DIR) / "completion/tovacfg.bash"));

  const fs::path page = prefix / "share/man/man1/tovacfg.1.gz";
  ChildResult unzipped = RunChild({"gzip", "-dc", page}, "", ChildOutput::kBoth);
  ASSERT_TRUE(unzipped.ok()) << unzipped.output;
  EXPECT_EQ(unzipped.output, ReadFile(fs::path(TOVA_SOURCE_DIR) / "docs/tovacfg.1"));
  ExpectCleanManualPage(unzipped.output);
}

}  // namespace
}  // namespace tova
