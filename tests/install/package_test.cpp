// The Debian package `make package` builds: its control fields, its contents, and the program
// run from a scratch root it was unpacked into.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <system_error>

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
      if (RunChild({tool, "--version"}, "", ChildOutput::kBoth).start.error == ENOENT) {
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
        "./usr/share/man/man5/tovacfg.cnf.5.gz\n", "./usr/share/doc/tovacfg/README.md\n",
        "./usr/share/doc/tovacfg/copyright\n", "./usr/share/doc/tovacfg/changelog.gz\n",
        "./usr/share/doc/tovacfg/examples/demo/TOVA.EXE\n",
        "./usr/share/bash-completion/completions/tovacfg\n",
        "./usr/share/lintian/overrides/tovacfg\n"})
    EXPECT_NE(contents.find(path), std::string::npos) << path << "\n" << contents;

  TempDir root;
  Output({"dpkg-deb", "-x", deb_, root.path()});
  EXPECT_EQ(ProgramVersion(root / "usr/bin/tovacfg"), version());
}

// lintian -I --pedantic: nothing but the overrides of debian/tovacfg.lintian-overrides, each
// with its reason; one that no longer matches is reported (unused-override) and fails too.
TEST_F(Package, LintianPedanticFindsNothing) {
  ChildResult lintian = RunChild({"lintian", "-I", "--pedantic", deb_}, "", ChildOutput::kBoth);
  ASSERT_TRUE(lintian.start.ok()) << "lintian is needed to check the package";
  const std::string output = "\n" + lintian.output;
  for (const char* tag : {"\nE: ", "\nW: ", "\nI: ", "\nP: ", "\nX: "})
    EXPECT_EQ(output.find(tag), std::string::npos) << tag << " in\n" << lintian.output;
}

// The epoch the package's time stamps take: the one given, else the last commit's.
// Empty when the sources are not the top of a git work tree of their own.
std::string PackageEpoch() {
  if (const char* given = std::getenv("SOURCE_DATE_EPOCH")) return given;
  ChildResult top = RunChild({"git", "-C", TOVA_SOURCE_DIR, "rev-parse", "--show-toplevel"}, "",
                             ChildOutput::kBoth);
  std::error_code error;
  if (!top.ok() || !fs::equivalent(Trimmed(top.output), TOVA_SOURCE_DIR, error)) return "";
  ChildResult commit =
      RunChild({"git", "-C", TOVA_SOURCE_DIR, "log", "-1", "--format=%ct"}, "", ChildOutput::kBoth);
  return commit.ok() ? Trimmed(commit.output) : "";
}

// Built again, the package is the same bytes, and every file in it bears the commit's time.
TEST_F(Package, TheSameBytesOnEveryBuild) {
  TempDir again;
  ChildResult cpack = RunChild(
      {"cpack", "-G", "DEB", "--config", TOVA_BINARY_DIR "/CPackConfig.cmake", "-B", again.path()},
      "", ChildOutput::kBoth);
  ASSERT_TRUE(cpack.ok()) << cpack.output;
  EXPECT_TRUE(test::ReadFile(deb_) == test::ReadFile(again / deb_.filename().string()));

  const std::string epoch = PackageEpoch();
  if (epoch.empty()) GTEST_SKIP() << "the sources are not in git: no commit time to compare";
  const std::string stamp = Output({"date", "-u", "-d", "@" + epoch, "+%Y-%m-%d %H:%M"});
  ChildResult listing = RunChild({"dpkg-deb", "-c", deb_}, "", ChildOutput::kBoth, {"TZ=UTC"});
  ASSERT_TRUE(listing.ok()) << listing.output;
  std::istringstream lines(listing.output);
  for (std::string line; std::getline(lines, line);)
    EXPECT_NE(line.find(" " + stamp + " "), std::string::npos) << stamp << ": " << line;
}

// The release the changelog's last entry names is the one the manual page's heading dates, and
// the package's changelog is that file.
TEST(Changelog, DatedAsTheManualPage) {
  const std::string page = test::ReadFile(fs::path(TOVA_SOURCE_DIR) / "docs/tovacfg.1");
  std::smatch heading;
  ASSERT_TRUE(std::regex_search(page, heading, std::regex(R"(^\.TH \S+ \S+ (\S+) )")));
  const std::string changelog = test::ReadFile(fs::path(TOVA_SOURCE_DIR) / "debian/changelog");
  std::smatch trailer;
  ASSERT_TRUE(std::regex_search(changelog, trailer, std::regex(R"(\n -- [^\n]*>  ([^\n]+)\n)")));
  EXPECT_EQ(Output({"date", "-u", "-d", trailer[1], "+%Y-%m-%d"}), heading[1].str())
      << "changelog: " << trailer[1];
  EXPECT_EQ(Output({"gzip", "-dc", TOVA_BINARY_DIR "/changelog.gz"}) + "\n", changelog);
}

}  // namespace
}  // namespace tova
