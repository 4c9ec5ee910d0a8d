// The scripts of `make test`: the one list of Debian packages, and the list of skipped tests
// with their reasons it prints at the end.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/child_process.h"
#include "testkit/temp_dir.h"

namespace tova {
namespace {

namespace fs = std::filesystem;
using test::TempDir;
using test::WriteFile;

const fs::path kScripts = fs::path(TOVA_SOURCE_DIR) / "scripts";

// Tools missing from PATH are missing packages: named on the one line to run, and the check
// fails before anything is built; it never installs.
TEST(Deps, CheckNamesTheMissingOnTheLineToRun) {
  ChildResult check = RunChild({"/bin/bash", kScripts / "deps", "check", "build"}, "",
                               ChildOutput::kBoth, {"PATH=/nonexistent"});
  EXPECT_EQ(check.exitStatus, 1) << check.output;
  EXPECT_NE(check.output.find("apt-get install --no-install-recommends g++ cmake make\n"),
            std::string::npos)
      << check.output;
  EXPECT_EQ(check.output.find("command not found"), std::string::npos) << check.output;

  ChildResult usage =
      RunChild({"/bin/bash", kScripts / "deps", "check", "docs"}, "", ChildOutput::kBoth);
  EXPECT_EQ(usage.exitStatus, 2) << usage.output;
}

// An install on a made-up system: an apt-get of the test's own (its dry run names two packages
// to add and one to upgrade; its install enables a unit and a System V script at boot and
// notes whether service starts were forbidden), beside a unit enabled before. The plan is
// told before the install, starts are forbidden only during it, and only what it enabled is
// disabled again.
TEST(Deps, InstallTellsWhatComesAndLeavesNoServiceOn) {
  TempDir root;
  const fs::path bin = root / "bin", wants = root / "etc/systemd/system/multi-user.target.wants";
  fs::create_directories(bin);
  fs::create_directories(wants);
  fs::create_directories(root / "etc/rc2.d");
  fs::create_directories(root / "usr/sbin");
  fs::create_directory_symlink("/lib/systemd/system/old.service", wants / "old.service");
  // The tools the script uses, and no compiler: g++, cmake and make are missing.
  for (const char* tool : {"awk", "basename", "cat", "chmod", "comm", "env", "find", "mkdir", "rm",
                           "sed", "sort", "tee", "tr", "ln"}) {
    const ChildResult where =
        RunChild({"/bin/sh", "-c", std::string("command -v ") + tool}, "", ChildOutput::kBoth);
    ASSERT_TRUE(where.ok()) << tool;
    fs::create_symlink(where.output.substr(0, where.output.size() - 1), bin / tool);
  }
  auto script = [&](const char* name, const std::string& body) {
    WriteFile(bin / name, "#!/bin/bash\n" + body);
    fs::permissions(bin / name, fs::perms::owner_all);
  };
  const std::string r = root.path().string();
  script("sudo", "[ \"$1\" = -n ] && shift; exec \"$@\"\n");
  script("update-rc.d", "echo \"update-rc.d $*\" >>" + r + "/calls\n");
  script("apt-get", "echo \"apt-get $*\" >>" + r +
                        "/calls\n"
                        "case \" $* \" in\n"
                        "  *' -s '*) printf 'Inst g++ (12 Debian:12/stable [amd64])\\n"
                        "Inst libc6 [2.36-1] (2.36-9 Debian:12/stable [amd64])\\n"
                        "Inst cmake (3.25 Debian:12/stable [amd64])\\nConf g++ (12)\\n' ;;\n"
                        "  *' install '*)\n"
                        "    cat " +
                        r + "/usr/sbin/policy-rc.d >>" + r +
                        "/calls 2>/dev/null\n"
                        "    ln -s /lib/systemd/system/new.service " +
                        wants.string() +
                        "/new.service\n"
                        "    ln -s ../init.d/new " +
                        r +
                        "/etc/rc2.d/S01new\n"
                        "    for t in g++ cmake make; do printf '#!/bin/sh\\n' >" +
                        bin.string() + "/$t; chmod 755 " + bin.string() +
                        "/$t; done ;;\n"
                        "esac\n");

  ChildResult install =
      RunChild({"/bin/bash", kScripts / "deps", "install", "build"}, "", ChildOutput::kBoth,
               {"PATH=" + bin.string(), "TOVA_DEPS_ROOT=" + r});
  EXPECT_TRUE(install.ok()) << install.output;
  EXPECT_NE(install.output.find("apt-get will install 2 Debian packages:\n  g++  cmake\n"
                                "and upgrade:\n  libc6\n"),
            std::string::npos)
      << install.output;
  EXPECT_NE(install.output.find("not started at boot, as the install had it: new new.service"),
            std::string::npos)
      << install.output;

  const std::string calls = test::ReadFile(root / "calls");
  const size_t plan = calls.find(" -s "), run = calls.find(" -y ");
  ASSERT_NE(run, std::string::npos) << calls;
  EXPECT_LT(plan, run) << calls;
  EXPECT_NE(calls.find("exit 101", run), std::string::npos) << "starts allowed:\n" << calls;
  EXPECT_NE(calls.find("update-rc.d new disable"), std::string::npos) << calls;
  EXPECT_FALSE(fs::exists(root / "usr/sbin/policy-rc.d"));
  EXPECT_FALSE(fs::is_symlink(wants / "new.service"));
  EXPECT_TRUE(fs::is_symlink(wants / "old.service"));
}

// A log of a ctest run: a skip with a message of two lines, one without a message, a test
// that passed and one that failed naming the word "Skipped" in its output.
TEST(SkippedTests, EachWithItsReason) {
  TempDir build;
  fs::create_directories(build / "Testing/Temporary");
  WriteFile(build / "Testing/Temporary/LastTest.log",
            "[ RUN      ] Spooler.PrintsRaw\n"
            "/src/tests/spooler_test.cpp:12: Skipped\n"
            "no print server\n"
            "on this machine\n"
            "[  SKIPPED ] Spooler.PrintsRaw (0 ms)\n"
            "[  SKIPPED ] 1 test, listed below:\n"
            "[  SKIPPED ] Spooler.PrintsRaw\n"
            "[ RUN      ] Files.SaveKeepsTheOwner\n"
            "[       OK ] Files.SaveKeepsTheOwner (1 ms)\n"
            "[ RUN      ] Files.ReportsSkipped\n"
            "/src/tests/files_test.cpp:40: expected: Skipped\n"
            "[  FAILED  ] Files.ReportsSkipped (2 ms)\n"
            "[ RUN      ] Mount.SmallFileSystem\n"
            "[  SKIPPED ] Mount.SmallFileSystem (0 ms)\n");
  ChildResult listed =
      RunChild({"/bin/bash", kScripts / "skipped-tests", build.path()}, "", ChildOutput::kBoth);
  ASSERT_TRUE(listed.ok()) << listed.output;
  EXPECT_EQ(listed.output,
            "2 tests skipped:\n"
            "  Mount.SmallFileSystem: no reason given\n"
            "  Spooler.PrintsRaw: no print server on this machine\n");

  TempDir none;
  ChildResult nothing =
      RunChild({"/bin/bash", kScripts / "skipped-tests", none.path()}, "", ChildOutput::kBoth);
  EXPECT_TRUE(nothing.ok());
  EXPECT_EQ(nothing.output, "");
}

}  // namespace
}  // namespace tova
