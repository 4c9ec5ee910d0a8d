// The manual page of TOVA.CNF against the tables the screens and --set use: every setting's
// item, in the file's order, says what those tables say.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/usage_text.h"
#include "editors/setting_rules.h"
#include "install/man_lint.h"
#include "settings/settings.h"
#include "testkit/temp_dir.h"

namespace tova {
namespace {

const std::filesystem::path kPage = std::filesystem::path(TOVA_SOURCE_DIR) / "docs/tovacfg.cnf.5";

// ASCII text as roff sets it literally: a hyphen-minus is \-, a backslash \e.
std::string Roff(std::string_view text) {
  std::string out;
  for (char ch : text) out += ch == '-' ? "\\-" : ch == '\\' ? "\\e" : std::string(1, ch);
  return out;
}

// The item of a setting as the page must have it.
std::string Item(int slot) {
  const SettingRule rule = RuleOf(slot);
  std::string words = RuleInWords(slot);
  words[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(words[0])));
  std::string item = ".TP\n.B " + std::string(SlotName(slot)) + "\nLine " +
                     std::to_string(slot + 1) + "; screen " + Roff(rule.screen) + ".\n" +
                     Roff(words) + ".\n";
  if (rule.choices.size() > 2) {
    item += "Its bytes: ";
    for (size_t k = 0; k < rule.choices.size(); ++k)
      item += (k > 0 ? ", " : "") + std::to_string(static_cast<uint8_t>(rule.choices[k][0]));
    item += ".\n";
  }
  return item + "The default is \\(lq" + Roff(DefaultText(slot)) + "\\(rq.\n";
}

TEST(FileManualPage, EverySettingIsAnItemAsTheTablesHaveIt) {
  const std::string page = test::ReadFile(kPage);
  const size_t start = page.find("\n.TP\n.B " + std::string(SlotName(1)) + "\n");
  ASSERT_NE(start, std::string::npos);
  const size_t end = page.find("\n.SH ", start);
  std::string wanted;
  for (int k = 1; k <= Settings::kSlots; ++k) wanted += Item(k);
  EXPECT_EQ(page.substr(start + 1, end - start), wanted);
}

TEST(FileManualPage, DescribesTheLayoutAndIsClean) {
  const std::string page = test::ReadFile(kPage);
  for (const std::string& part :
       {"\n.B " + std::string(kVersionLine) + "\n", std::string("47 lines"), std::string("CR LF"),
        std::string("code\npage 437")})
    EXPECT_NE(page.find(part), std::string::npos) << part;
  const std::string version = VersionText().substr(0, VersionText().find(" ("));
  EXPECT_NE(page.substr(0, page.find('\n')).find("\"" + version + "\""), std::string::npos);
  ExpectCleanManualPage(page);
}

}  // namespace
}  // namespace tova
