// Builds of a copy of the sources from nothing: the source package in debian/ as
// dpkg-buildpackage builds it, set beside what `make package` builds, and `make package` at two
// paths. The source package's own test run leaves these out (their names begin with Rebuild).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/child_process.h"
#include "testkit/temp_dir.h"

namespace tova {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::TempDir;

const fs::path kSource = TOVA_SOURCE_DIR;
// Half the processors: ctest runs these builds beside the other tests, some of which time
// what they do.
const std::string kJobs = std::to_string(std::max(2u, std::thread::hardware_concurrency() / 2));

ChildResult Command(const std::vector<std::string>& argv,
                    const std::vector<std::string>& env = {}) {
  return RunChild(argv, "", ChildOutput::kBoth, env);
}

// The sources as they stand, uncommitted changes included: the files git knows of, or outside
// git everything but the build directories.
void CopySources(const fs::path& to) {
  fs::create_directories(to);
  ChildResult files = Command({"git", "-C", kSource, "ls-files", "--cached", "--others",
                               "--exclude-standard", "--deduplicate"});
  if (files.ok()) {
    std::istringstream lines(files.output);
    for (std::string file; std::getline(lines, file);) {
      if (!fs::exists(kSource / file)) continue;  // deleted, not yet committed
      fs::create_directories((to / file).parent_path());
      fs::copy(kSource / file, to / file, fs::copy_options::copy_symlinks);
    }
    return;
  }
  for (const auto& entry : fs::directory_iterator(kSource))
    if (!fs::exists(entry.path() / "CMakeCache.txt") &&
        entry.path().filename().string().rfind("obj-", 0) != 0)
      fs::copy(entry.path(), to / entry.path().filename(), fs::copy_options::recursive);
}

std::string Field(const fs::path& deb, const std::string& name) {
  ChildResult field = Command({"dpkg-deb", "-f", deb, name});
  EXPECT_TRUE(field.ok()) << field.output;
  return field.output;
}

// Path, mode and, for a file that is not a program, its MD5 sum: what two packages built with
// different compiler flags should still have alike.
std::map<std::string, std::string> Contents(const fs::path& deb) {
  std::map<std::string, std::string> contents;
  ChildResult listing = Command({"dpkg-deb", "-c", deb});
  EXPECT_TRUE(listing.ok()) << listing.output;
  std::istringstream lines(listing.output);
  for (std::string line; std::getline(lines, line);)
    if (line.substr(line.find("./")) != "./")
      contents[line.substr(line.find("./"))] = line.substr(0, 10);
  ChildResult sums = Command(
      {"sh", "-c", "dpkg-deb --ctrl-tarfile \"$1\" | tar -xO ./md5sums", "sh", deb.string()});
  EXPECT_TRUE(sums.ok()) << sums.output;
  std::istringstream md5(sums.output);
  for (std::string sum, path; md5 >> sum >> path;)
    if (path.rfind("usr/bin/", 0) != 0) contents["./" + path] += " " + sum;
  return contents;
}

// The package of that name in a directory, empty when there is none.
fs::path Deb(const fs::path& in, const std::string& name) {
  if (!fs::is_directory(in)) return {};
  for (const auto& entry : fs::directory_iterator(in))
    if (entry.path().extension() == ".deb" &&
        entry.path().filename().string().rfind(name + "_", 0) == 0)
      return entry.path();
  return {};
}

std::string Sections(const fs::path& program) {
  ChildResult sections = Command({"readelf", "-SW", program});
  EXPECT_TRUE(sections.ok()) << sections.output;
  return sections.output;
}

std::string BuildId(const fs::path& program) {
  ChildResult notes = Command({"readelf", "-n", program});
  const size_t at = notes.output.find("Build ID: ");
  return at == std::string::npos ? "" : notes.output.substr(at + 10, 40);
}

// Builds of the source package, with the tests off, from copies of the sources at two paths,
// then one without stripping from the second tree (only what changes is built again), set
// beside the package `make package` builds from this build tree. One test, so that ctest,
// which runs each test in a process of its own, builds them once.
TEST(RebuildSourcePackage, AsMakePackageBuildsIt) {
  for (const char* tool : {"dpkg-buildpackage", "dh", "lintian", "dpkg-deb"})
    if (!Command({tool, "--version"}).start.ok()) GTEST_SKIP() << tool << " is not installed";
  TempDir dir;
  // Builds in a copy at `at`, the packages put in `into`.
  auto build = [&](const std::string& at, const std::string& options, const std::string& into) {
    const fs::path src = dir / at / "src";
    if (!fs::exists(src)) CopySources(src);
    ChildResult built =
        Command({"env", "-C", src.string(), "dpkg-buildpackage", "-us", "-uc", "-b", "-nc"},
                {"DEB_BUILD_OPTIONS=" + options + " parallel=" + kJobs});
    fs::create_directories(dir / into);
    for (const auto& entry : fs::directory_iterator(dir / at))
      if (entry.path().extension() == ".deb")
        fs::rename(entry.path(), dir / into / entry.path().filename());
    return built.output + (built.ok() ? "" : "\ndpkg-buildpackage failed");
  };
  const std::string stripped = build("a", "nocheck", "stripped");
  const std::string elsewhere = build("a-longer-path-to-the-sources", "nocheck", "elsewhere");
  // Forgotten, the steps dh has done run again with the new options; the objects stay.
  Command({"sh", "-c",
           "cd \"$1\"/debian && rm -rf .debhelper tovacfg tovacfg-dbgsym files *.substvars "
           "*.debhelper.log debhelper-build-stamp",
           "sh", (dir / "a-longer-path-to-the-sources/src").string()});
  const std::string whole = build("a-longer-path-to-the-sources", "nocheck nostrip", "whole");
  ChildResult cpack =
      Command({"cpack", "-G", "DEB", "--config", TOVA_BINARY_DIR "/CPackConfig.cmake", "-B",
               (dir / "cpack").string()});
  ASSERT_TRUE(cpack.ok()) << cpack.output;

  const fs::path deb = Deb(dir / "stripped", "tovacfg");
  const fs::path dbgsym = Deb(dir / "stripped", "tovacfg-dbgsym");
  ASSERT_FALSE(deb.empty()) << stripped;
  ASSERT_FALSE(dbgsym.empty()) << stripped;
  {
    SCOPED_TRACE("stripped by dh_strip, its debugging information in the -dbgsym package");
    TempDir root;
    ASSERT_TRUE(Command({"dpkg-deb", "-x", deb, root.path()}).ok());
    ASSERT_TRUE(Command({"dpkg-deb", "-x", dbgsym, root.path()}).ok());
    const fs::path program = root / "usr/bin/tovacfg";
    const std::string sections = Sections(program);
    for (const char* gone : {" .symtab ", " .debug_info ", " .comment "})
      EXPECT_EQ(sections.find(gone), std::string::npos) << gone << " left in\n" << sections;
    const std::string id = BuildId(program);
    ASSERT_EQ(id.size(), 40u);
    EXPECT_TRUE(
        fs::exists(root / "usr/lib/debug/.build-id" / id.substr(0, 2) / (id.substr(2) + ".debug")));

    SCOPED_TRACE("the autopkgtest, on the program as the package puts it");
    TempDir scratch;
    const char* path = std::getenv("PATH");
    ChildResult checked =
        Command({kSource / "debian/tests/script-options"},
                {"PATH=" + (root / "usr/bin").string() + ":" + (path ? path : "/usr/bin:/bin"),
                 "AUTOPKGTEST_TMP=" + scratch.path().string()});
    EXPECT_TRUE(checked.ok()) << checked.output;
  }
  {
    SCOPED_TRACE("built at another path, the same bytes");
    for (const char* name : {"tovacfg", "tovacfg-dbgsym"}) {
      const fs::path there = Deb(dir / "elsewhere", name);
      ASSERT_FALSE(there.empty()) << elsewhere;
      EXPECT_TRUE(ReadFile(Deb(dir / "stripped", name)) == ReadFile(there)) << name;
    }
  }
  {
    SCOPED_TRACE("the same name, version, fields and files as make package gives");
    const fs::path made = Deb(dir / "cpack", "tovacfg");
    ASSERT_FALSE(made.empty()) << cpack.output;
    EXPECT_EQ(deb.filename(), made.filename());
    for (const char* field : {"Package", "Version", "Architecture", "Maintainer", "Depends",
                              "Recommends", "Section", "Priority", "Description"})
      EXPECT_EQ(Field(deb, field), Field(made, field)) << field;
    EXPECT_EQ(Contents(deb), Contents(made));
  }
  {
    SCOPED_TRACE("lintian -I --pedantic: nothing but the overrides, each with its reason");
    ChildResult lintian = Command({"lintian", "-I", "--pedantic", deb});
    const std::string output = "\n" + lintian.output;
    for (const char* tag : {"\nE: ", "\nW: ", "\nI: ", "\nP: ", "\nX: "})
      EXPECT_EQ(output.find(tag), std::string::npos) << tag << " in\n" << lintian.output;
  }
  {
    SCOPED_TRACE("nostrip: the program whole, no -dbgsym package");
    EXPECT_TRUE(Deb(dir / "whole", "tovacfg-dbgsym").empty());
    const fs::path kept = Deb(dir / "whole", "tovacfg");
    ASSERT_FALSE(kept.empty()) << whole;
    TempDir root;
    ASSERT_TRUE(Command({"dpkg-deb", "-x", kept, root.path()}).ok());
    EXPECT_NE(Sections(root / "usr/bin/tovacfg").find(" .debug_info "), std::string::npos);
  }
}

// `make dist` twice gives the same bytes; its tarball, unpacked at two paths of different
// lengths and with different modes, builds as `make package` builds (the program alone) the
// same package, to the byte.
// Outside git there is no tarball to make: copies of the sources stand in for it.
TEST(RebuildAtTwoPaths, MakePackageGivesTheSameBytes) {
  TempDir dir;
  const bool git = Command({"git", "-C", kSource, "rev-parse", "HEAD"}).ok();
  std::string tarball;
  if (git) {
    std::vector<std::string> made;
    for (int run = 0; run < 2; ++run) {
      ChildResult dist = Command({"cmake", "--build", TOVA_BINARY_DIR, "--target", "dist"});
      ASSERT_TRUE(dist.ok()) << dist.output;
      std::smatch named;  // the one line the target writes of its own, the tarball's path
      ASSERT_TRUE(
          std::regex_search(dist.output, named, std::regex(R"((^|\n)(/[^\n]*\.tar\.gz)\n)")))
          << dist.output;
      tarball = named[2];
      made.push_back(ReadFile(tarball));
    }
    EXPECT_FALSE(made[0].empty()) << tarball;
    EXPECT_TRUE(made[0] == made[1]) << "two runs of make dist differ";
  }
  std::vector<std::string> sums;
  for (const std::string at : {"a", "a-longer-path-to-the-sources"}) {
    fs::path src = dir / at;
    if (git) {
      fs::create_directories(src);
      ChildResult unpacked = Command({"tar", "-xzf", tarball, "-C", src});
      ASSERT_TRUE(unpacked.ok()) << unpacked.output;
      const std::string name = fs::path(tarball).filename().string();
      src /= name.substr(0, name.size() - std::string(".tar.gz").size());  // its one directory
    } else {
      CopySources(src);
    }
    // The first as a checkout with umask 002 has it: what the package puts must not show it.
    if (sums.empty()) {
      ASSERT_TRUE(Command({"chmod", "-R", "g+w", src}).ok());
    }
    const std::string build = (src / "build").string();
    for (const std::vector<std::string>& step :
         {std::vector<std::string>{"cmake", "-S", src, "-B", build, "-DBUILD_TESTING=OFF"},
          {"cmake", "--build", build, "-j", kJobs, "--target", "tovacfg", "tova_man_page",
           "tova_changelog"},
          {"cpack", "-G", "DEB", "--config", build + "/CPackConfig.cmake", "-B", build}}) {
      ChildResult done = Command(step, {"SOURCE_DATE_EPOCH=1800000000"});
      ASSERT_TRUE(done.ok()) << step[0] << " " << step[1] << "\n" << done.output;
    }
    ChildResult sum = Command({"sh", "-c", "sha256sum \"$1\"/*.deb | cut -d' ' -f1", "sh", build});
    ASSERT_TRUE(sum.ok()) << sum.output;
    sums.push_back(sum.output);
  }
  EXPECT_EQ(sums[0], sums[1]);
}

}  // namespace
}  // namespace tova
