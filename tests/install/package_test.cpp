// The Debian package `make package` builds: its control fields, its contents, and the program
// run from a scratch root it was unpacked into.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <sstream>
#include <string>

#include "platform/child_process.h"
#include "testkit/temp_dir.h"

namespace tova {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

std::string Output(const std::vector<std::string>& argv) {
  ChildResult result = RunChild(argv, "", ChildOutput::kBoth);
  EXPECT_TRUE(result.ok()) << argv[0] << " " << argv[1] << ": " << result.output;
  return Trimmed(result.output);
}

// The version the program itself shows: the package must carry the same.
std::string ProgramVersion(const fs::path& program) {
  std::istringstream words(Output({program, "--version"}));
  std::string name, version;
  words >> name >> version;
  return version;
}

// The package is built once, by CPack as `make package` runs it, into a directory of its own.
class Package : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    for (const char* tool : {"dpkg-deb", "dpkg-shlibdeps"})
      if (RunChild({tool, "--version"}, "", ChildOutput::kBoth).startError == ENOENT) {
        missing_ = tool;
        return;
      }
    out_ = new TempDir;
    ChildResult cpack = RunChild({"cpack", "-G", "DEB", "--config",
                                  TOVA_BINARY_DIR "/CPackConfig.cmake", "-B", out_->path()},
                                 "", ChildOutput::kBoth);
    built_ = cpack.output;
    deb_ =
        *out_ / ("tovacfg_" + version() + "_" + Output({"dpkg", "--print-architecture"}) + ".deb");
  }
  static void TearDownTestSuite() {
    delete out_;
    out_ = nullptr;
  }
  void SetUp() override {
    if (!missing_.empty()) GTEST_SKIP() << missing_ << " is not installed";
    ASSERT_TRUE(fs::exists(deb_)) << deb_ << "\n" << built_;
  }
  static std::string version() { return ProgramVersion(TOVA_BINARY_DIR "/tovacfg"); }
  // The value of a control field.
  static std::string Field(const std::string& name) {
    return Output({"dpkg-deb", "-f", deb_, name});
  }

  static inline std::string missing_;
  static inline TempDir* out_ = nullptr;
  static inline std::string built_;
  static inline fs::path deb_;
};

TEST_F(Package, ControlFields) {
  EXPECT_EQ(Field("Package"), "tovacfg");
  EXPECT_EQ(Field("Version"), version());
  EXPECT_EQ(Field("Section"), "utils");
  EXPECT_EQ(Field("Recommends"), "cups-client");
  // Computed from the binary: the C library and terminfo it links.
  std::string depends = Field("Depends");
  EXPECT_NE(depends.find("libc6 (>="), std::string::npos) << depends;
  EXPECT_NE(depends.find("libtinfo"), std::string::npos) << depends;
  EXPECT_EQ(Field("Description").rfind("configuration utility of the TOVA", 0), 0u);
  EXPECT_NE(Field("Maintainer").find('@'), std::string::npos);
}

TEST_F(Package, ContentsAndTheProgramUnpacked) {
  std::istringstream listing(Output({"dpkg-deb", "-c", deb_}));
  std::string contents;
  for (std::string line; std::getline(listing, line);)
    contents += line.substr(line.find("./")) + "\n";
  for (const char* path :
       {"./usr/bin/tovacfg\n", "./usr/share/man/man1/tovacfg.1.gz\n",
        "./usr/share/doc/tovacfg/README.md\n", "./usr/share/doc/tovacfg/copyright\n",
        "./usr/share/doc/tovacfg/changelog.gz\n", "./usr/share/doc/tovacfg/demo/TOVA.EXE\n",
        "./usr/share/bash-completion/completions/tovacfg\n"})
    EXPECT_NE(contents.find(path), std::string::npos) << path << "\n" << contents;

  TempDir root;
  Output({"dpkg-deb", "-x", deb_, root.path()});
  EXPECT_EQ(ProgramVersion(root / "usr/bin/tovacfg"), version());
}

TEST_F(Package, LintianFindsNoError) {
  ChildResult lintian = RunChild({"lintian", deb_}, "", ChildOutput::kBoth);
  if (lintian.startError == ENOENT) GTEST_SKIP() << "lintian is not installed";
  EXPECT_EQ(("\n" + lintian.output).find("\nE: "), std::string::npos) << lintian.output;
}

}  // namespace
}  // namespace tova
