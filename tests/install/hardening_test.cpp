// The program carries the hardening of Debian's build flags, read from its ELF headers and
// dynamic symbols as hardening-check reads them.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "platform/child_process.h"

namespace tova {
namespace {

std::string Readelf(const std::string& option) {
  ChildResult result =
      RunChild({"readelf", "-W", option, TOVA_BINARY_DIR "/tovacfg"}, "", ChildOutput::kBoth);
  EXPECT_TRUE(result.ok()) << result.output;
  return result.output;
}

TEST(Hardening, FlagsAreInTheProgram) {
  struct Mark {
    const char* option;
    const char* pattern;
    const char* flag;
  };
  const std::vector<Mark> marks = {
      {"--dynamic", R"(\(FLAGS_1\) +Flags: .*\bNOW\b)", "-Wl,-z,now (BIND_NOW)"},
      {"--program-headers", R"(\bGNU_RELRO\b)", "-Wl,-z,relro"},
      {"--program-headers", R"(Elf file type is DYN)", "-pie"},
      {"--dyn-syms", R"(\b__stack_chk_fail\b)", "-fstack-protector-strong"},
      {"--dyn-syms", R"(\b__\w+_chk\b)", "-D_FORTIFY_SOURCE=2"},
  };
  for (const Mark& mark : marks)
    EXPECT_TRUE(std::regex_search(Readelf(mark.option), std::regex(mark.pattern)))
        << mark.flag << ": no " << mark.pattern << " in readelf " << mark.option;
}

}  // namespace
}  // namespace tova
