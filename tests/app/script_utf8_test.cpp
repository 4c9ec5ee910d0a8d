#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/command_line.h"
#include "settings/settings.h"
#include "settings/settings_file.h"
#include "testkit/disk.h"
#include "testkit/temp_dir.h"

namespace tova {
namespace {

// Values that are not UTF-8 text are refused before anything is saved, whatever form the bytes
// take; they would otherwise store a character the keyboard could never type.
TEST(ScriptUtf8, SetRefusesEveryFormThatIsNotUtf8) {
  const std::pair<std::string, std::string> cases[] = {
      {"TaxRate=\xc0\xae"
       "07",
       "tovacfg: TaxRate: byte C0 is not UTF-8 text\n"},
      {"CategoryName1=\xc1\xa1", "tovacfg: CategoryName1: byte C1 is not UTF-8 text\n"},
      {"CategoryName1=\xf8\x88\x80\x80\x80", "tovacfg: CategoryName1: byte F8 is not UTF-8 text\n"},
      {"CategoryName1=\xed\xa0\x80", "tovacfg: CategoryName1: byte ED is not UTF-8 text\n"},
      {"CategoryName1=\xf4\x90\x80\x80", "tovacfg: CategoryName1: byte F4 is not UTF-8 text\n"},
      {"CategoryName1=\xfc\x84\x80\x80\x80\x80",
       "tovacfg: CategoryName1: byte FC is not UTF-8 text\n"},
  };
  test::TempDir dir;
  Settings defaults;
  LoadDefaults(defaults);
  const std::string before = SettingsFileBytes(defaults);
  test::WriteFile(dir / "TOVA.CNF", before);
  for (const auto& [arg, message] : cases) {
    SCOPED_TRACE(message);
    ScriptRun run{dir.path(), true, "", ""};
    run.files = &test::Disk();
    const std::vector<std::string_view> args{"--set", arg};
    EXPECT_EQ(RunCommandLine(args, run), 2);
    EXPECT_EQ(run.err, message);
    EXPECT_EQ(test::ReadFile(dir / "TOVA.CNF"), before);
  }
}

}  // namespace
}  // namespace tova
