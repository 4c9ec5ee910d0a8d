/*
 * Checks how a command line is split into words at white space, with a default when there are
 * none, and which files are then tried for its first word.
 */
#include "platform/main_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tova {
namespace {

using Words = std::vector<std::string>;

TEST(MainCommand, WordsOfTheVariableOrTheMainApplication) {
  const struct {
    const char* value;
    Words words;
  } cases[] = {
      {nullptr, {"./TOVA.EXE"}},
      {"", {"./TOVA.EXE"}},
      {" \t\n ", {"./TOVA.EXE"}},
      {"emulator -run TOVA.EXE", {"emulator", "-run", "TOVA.EXE"}},
      {"  emu\t\t'a b'  c\n", {"emu", "'a", "b'", "c"}},  // no quoting: quotes are characters
      {"/opt/emu/bin/run", {"/opt/emu/bin/run"}},
  };
  // A null value is a case of its own, so the message must not stream it as a string.
  for (const auto& c : cases)
    EXPECT_EQ(MainCommand(c.value), c.words) << (c.value ? c.value : "(unset)");
}

// Each directory gives one candidate, in the order of the path, and a slash at its end is not
// doubled. Without a path, /bin and /usr/bin are tried.
TEST(MainCommand, APathIsSearchedOnlyForANameWithoutASlash) {
  const struct {
    const char* name;
    const char* path;
    Words files;
  } cases[] = {
      {"emu", "/usr/local/bin:/usr/bin/", {"/usr/local/bin/emu", "/usr/bin/emu"}},
      {"emu", "/a::/b:", {"/a/emu", "./emu", "/b/emu", "./emu"}},  // empty: working directory
      {"emu", nullptr, {"/bin/emu", "/usr/bin/emu"}},
      {"./TOVA.EXE", "/usr/bin", {"./TOVA.EXE"}},
      {"bin/emu", "/usr/bin", {"bin/emu"}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ProgramCandidates(c.name, c.path), c.files)
        << c.name << " on " << (c.path ? c.path : "(unset)");
}

}  // namespace
}  // namespace tova
