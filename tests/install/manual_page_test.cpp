// The manual page against the program: what the code reads and shows must be in the page.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "app/option_parser.h"
#include "app/usage_text.h"
#include "platform/child_process.h"
#include "testkit/screen_tour.h"
#include "testkit/temp_dir.h"

namespace tova {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;

const fs::path kPage = fs::path(TOVA_SOURCE_DIR) / "docs" / "tovacfg.1";

std::string Section(const std::string& page, const std::string& name) {
  size_t start = page.find("\n.SH " + name + "\n");
  if (start == std::string::npos) return "";
  size_t end = page.find("\n.SH ", start + 1);
  return page.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// The tag lines of a section's items: the line after each .TP.
std::vector<std::string> ItemTags(const std::string& section) {
  std::vector<std::string> tags;
  static const std::regex kItem(R"(\n\.TP[^\n]*\n([^\n]*))");
  for (std::sregex_iterator it(section.begin(), section.end(), kItem), end; it != end; ++it)
    tags.push_back((*it)[1]);
  return tags;
}

bool HasWord(const std::string& text, const std::string& word) {
  return std::regex_search(text, std::regex("(^|[^A-Za-z0-9_])" + word + "([^A-Za-z0-9_]|$)"));
}

// Blanks out the string literals of C++ source, leaving code and comments.
std::string WithoutLiterals(const std::string& source) {
  return std::regex_replace(source, std::regex(R"("([^"\\\n]|\\.)*")"), "\"\"");
}

// Every environment variable the program's source reads or names: the getenv calls, the
// variables its tables name (`.variable = "NAME"`), the TOVA_ names it builds, and the
// variables of lp and terminfo its comments say it relies on.
std::set<std::string> EnvironmentOfTheSource() {
  static const std::regex kGetenv(R"re(getenv\("(\w+)"\))re");
  static const std::regex kTableName(R"re(\.variable = "(\w+)")re");
  static const std::regex kTovaName(R"("(TOVA_\w*))");
  static const std::regex kOthers(R"(\b(LPDEST|PRINTER|TERM)\b)");
  std::set<std::string> names;
  auto collect = [&names](const std::string& text, const std::regex& re) {
    for (std::sregex_iterator it(text.begin(), text.end(), re), end; it != end; ++it)
      names.insert((*it)[1]);
  };
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(TOVA_SOURCE_DIR) / "src")) {
    if (!entry.is_regular_file()) continue;
    std::string source = ReadFile(entry.path());
    collect(source, kGetenv);
    collect(source, kTableName);
    collect(source, kTovaName);
    collect(WithoutLiterals(source), kOthers);
  }
  return names;
}

TEST(ManualPage, EveryEnvironmentVariableOfTheSourceIsAnItem) {
  std::set<std::string> names = EnvironmentOfTheSource();
  for (const char* known : {"TOVA_PRINTER", "TOVA_DRIVE_", "LPDEST", "TERM", "LANG", "TMUX"})
    EXPECT_TRUE(names.count(known)) << "the scan missed " << known;  // the scan itself works
  std::string tags;
  for (const std::string& tag : ItemTags(Section(ReadFile(kPage), "ENVIRONMENT")))
    tags += tag + "\n";
  for (const std::string& name : names)
    EXPECT_TRUE(HasWord(tags, name)) << name << " is not an item of ENVIRONMENT";
}

// The main menu's lines as the program draws them: the yellow runs, each a word and dashes.
std::vector<std::string> MainMenuLines() {
  test::TempDir dir;
  const Screen menu = tour::ScreenAfter(dir.path(), {});
  std::vector<std::string> lines;
  for (int row = 1; row <= Screen::kRows; ++row)
    for (int col = 1; col <= Screen::kCols; ++col) {
      if (menu.at(row, col).attr != 14 || (col > 1 && menu.at(row, col - 1).attr == 14)) continue;
      int last = col;
      while (last < Screen::kCols && menu.at(row, last + 1).attr == 14) ++last;
      std::string words = std::regex_replace(menu.Text(row, col, last), std::regex(" -*$"), "");
      lines.push_back(words);
    }
  return lines;
}

TEST(ManualPage, EveryMainMenuLetterIsAnItemWithItsLine) {
  std::vector<std::string> lines = MainMenuLines();
  ASSERT_GE(lines.size(), 8u);
  std::string section = Section(ReadFile(kPage), "MAIN MENU");
  for (const std::string& line : lines) {
    std::string item = "\n.TP\n.B " + line.substr(0, 1) + "\n" + line + ":";
    EXPECT_NE(section.find(item), std::string::npos) << "no item for " << line;
  }
}

// Every long option the parser knows is in --help and has its item among the page's OPTIONS.
TEST(ManualPage, EveryLongOptionIsInTheHelpAndAnItem) {
  std::string tags;
  for (const std::string& tag : ItemTags(Section(ReadFile(kPage), "OPTIONS")))
    tags += std::regex_replace(tag, std::regex(R"(\\-)"), "-") + "\n";
  const std::vector<std::string> options = LongOptionNames();
  EXPECT_GE(options.size(), 13u);
  for (const std::string& option : options) {
    EXPECT_NE(HelpText().find(option), std::string::npos) << option;
    EXPECT_TRUE(std::regex_search(tags, std::regex(option + "([^-a-z]|$)"))) << option << "\n"
                                                                             << tags;
  }
}

TEST(ManualPage, HelpNamesThePage) {
  ChildResult help = RunChild({TOVA_BINARY_DIR "/tovacfg", "--help"}, "", ChildOutput::kBoth);
  EXPECT_EQ(help.exitStatus, 0);
  EXPECT_NE(help.output.find("tovacfg(1)"), std::string::npos) << help.output;
}

// The page's header carries the version that --version prints, "tovacfg 6.4 (...)".
TEST(ManualPage, HeaderNamesTheProgramsVersion) {
  const std::string version = VersionText().substr(0, VersionText().find(" ("));
  const std::string page = ReadFile(kPage);
  const std::string header = page.substr(0, page.find('\n'));
  EXPECT_NE(header.find("\"" + version + "\""), std::string::npos) << header << " / " << version;
}

}  // namespace
}  // namespace tova
