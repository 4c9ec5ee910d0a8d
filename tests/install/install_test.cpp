// `cmake --install` into a scratch root: what lands where, that it runs from there, and that
// the uninstall takes away all of it and nothing else.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "install/man_lint.h"
#include "platform/child_process.h"
#include "testkit/temp_dir.h"

namespace tova {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

const fs::path kBuild = TOVA_BINARY_DIR;
const fs::path kSource = TOVA_SOURCE_DIR;

ChildResult InstallInto(const TempDir& root, std::vector<std::string> argv,
                        std::vector<std::string> env = {}) {
  argv.insert(argv.begin(), {"cmake", "--install", kBuild, "--prefix", "/opt/tova"});
  env.push_back("DESTDIR=" + root.path().string());
  return RunChild(argv, "", ChildOutput::kBoth, env);
}

// Whether the program still has a symbol table or debugging information: strip takes both.
bool Unstripped(const fs::path& program) {
  ChildResult sections = RunChild({"readelf", "-SW", program}, "", ChildOutput::kBoth);
  EXPECT_TRUE(sections.ok()) << sections.output;
  return sections.output.find(" .symtab ") != std::string::npos ||
         sections.output.find(" .debug_info ") != std::string::npos;
}

// The documents a Markdown text links to by a relative path.
std::vector<std::string> RelativeLinks(const std::string& markdown) {
  static const std::regex kLink(R"(\]\(([^)#]+)\))");
  std::vector<std::string> links;
  for (std::sregex_iterator it(markdown.begin(), markdown.end(), kLink), end; it != end; ++it)
    if ((*it)[1].str().find("://") == std::string::npos) links.push_back((*it)[1]);
  return links;
}

TEST(Install, IntoADestdirUnderItsPrefix) {
  TempDir root;
  ChildResult install = InstallInto(root, {});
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
  // Stripped as a package has it, unless configured not to be (the source package's build,
  // where dh_strip strips); the build's own copy keeps what a debugger needs.
  const bool strips = ReadFile(kBuild / "CMakeCache.txt").find("\nTOVA_INSTALL_STRIP:BOOL=OFF\n") ==
                      std::string::npos;
  EXPECT_TRUE(Unstripped(kBuild / "tovacfg"));
  EXPECT_EQ(Unstripped(program), !strips);
  if (strips) {
    ChildResult sections = RunChild({"readelf", "-SW", program}, "", ChildOutput::kBoth);
    EXPECT_EQ(sections.output.find(" .comment "), std::string::npos) << sections.output;
  }

  const fs::path doc = prefix / "share/doc/tovacfg";
  const std::string readme = ReadFile(doc / "README.md");
  EXPECT_EQ(readme, ReadFile(kSource / "README.md"));
  const std::vector<std::string> links = RelativeLinks(readme);
  EXPECT_GE(links.size(), 2u);
  for (const std::string& link : links) EXPECT_TRUE(fs::exists(doc / link)) << link;
  const fs::path demo = doc / "examples/demo";
  EXPECT_TRUE(fs::exists(demo / "CUSTOMER.RAN"));
  EXPECT_TRUE(fs::exists(demo / "drive-a/INVOICE.RAN"));
  EXPECT_NE(fs::status(demo / "TOVA.EXE").permissions() & fs::perms::owner_exec, fs::perms::none);
  // The package's own lintian overrides have no place in a plain install.
  EXPECT_FALSE(fs::exists(prefix / "share/lintian"));

  EXPECT_EQ(ReadFile(prefix / "share/bash-completion/completions/tovacfg"),
            ReadFile(fs::path(TOVA_SOURCE_DIR) / "completion/tovacfg.bash"));

  const fs::path page = prefix / "share/man/man1/tovacfg.1.gz";
  ChildResult unzipped = RunChild({"gzip", "-dc", page}, "", ChildOutput::kBoth);
  ASSERT_TRUE(unzipped.ok()) << unzipped.output;
  EXPECT_EQ(unzipped.output, ReadFile(kSource / "docs/tovacfg.1"));
  ExpectCleanManualPage(unzipped.output);
  unzipped =
      RunChild({"gzip", "-dc", prefix / "share/man/man5/tovacfg.cnf.5.gz"}, "", ChildOutput::kBoth);
  EXPECT_EQ(unzipped.output, ReadFile(kSource / "docs/tovacfg.cnf.5"));
}

// What `make uninstall` runs, on a record made as `make install` makes it (cmake's manifest with
// DESTDIR put in front), of a component install: the tests install side by side, and each
// plain install or package writes build/install_manifest.txt again. The prefix is laid out as
// a fresh /usr/local, with bin/ and share/man/ but none of the other directories the install
// puts files in.
TEST(Install, UninstallRemovesWhatWasInstalledAndNothingElse) {
  TempDir root;
  const fs::path prefix = root / "opt/tova";
  fs::create_directories(prefix / "bin");
  fs::create_directories(prefix / "share/man");
  WriteFile(prefix / "bin/other-tool", "#!/bin/sh\n");
  const fs::path made = root / "installed-dirs.txt";
  ChildResult install = InstallInto(root, {"--component", "Unspecified"},
                                    {"TOVA_INSTALL_DIRS_RECORD=" + made.string()});
  ASSERT_TRUE(install.ok()) << install.output;
  ASSERT_TRUE(fs::exists(prefix / "share/doc/tovacfg/examples/demo/drive-b"));
  std::istringstream manifest(ReadFile(kBuild / "install_manifest_Unspecified.txt"));
  std::string record;
  for (std::string path; std::getline(manifest, path);)
    record += root.path().string() + path + "\n";
  WriteFile(root / "installed-files.txt", record);

  ChildResult uninstall =
      RunChild({"cmake", "-DMANIFEST=" + (root / "installed-files.txt").string(),
                "-DOWNED=share/doc/tovacfg", "-DMADE=" + made.string(), "-P",
                kSource / "cmake/Uninstall.cmake"},
               "", ChildOutput::kBoth);
  ASSERT_TRUE(uninstall.ok()) << uninstall.output;

  std::vector<std::string> left;
  for (const auto& entry : fs::recursive_directory_iterator(root.path()))
    left.push_back(fs::relative(entry.path(), root.path()).string());
  std::sort(left.begin(), left.end());
  // The other program and the directories that were there stay; nothing of this one does,
  // not even the directories it made.
  EXPECT_EQ(left,
            (std::vector<std::string>{"opt", "opt/tova", "opt/tova/bin", "opt/tova/bin/other-tool",
                                      "opt/tova/share", "opt/tova/share/man"}));
}

}  // namespace
}  // namespace tova
