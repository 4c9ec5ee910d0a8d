// The command line, given any arguments (the input split at NUL bytes, the last piece standard
// input too) on one fixed valid TOVA.CNF: a refusal (status 2), a dry run and every option that
// only reads leave the file byte for byte as it was; a --set or --reset that succeeds leaves 47
// CR LF lines, in which every NAME=VALUE given (or NAME reset) reads back as its setting's
// rules store it (the last one to a name wins) and every other setting is kept; nothing
// crashes.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/assignment_input.h"
#include "app/command_line.h"
#include "app/option_parser.h"
#include "editors/setting_rules.h"
#include "fuzz_check.h"
#include "screen/cp437.h"
#include "settings/settings.h"
#include "settings/settings_file.h"
#include "testkit/disk.h"
#include "testkit/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// The defaults with two settings of the user's own, so that a setting lost shows.
const std::string& FixedFile() {
  static const std::string bytes = [] {
    tova::Settings s;
    tova::LoadDefaults(s);
    s[1] = "Hardware";
    s[18] = ".07";
    return tova::SettingsFileBytes(s);
  }();
  return bytes;
}

std::vector<std::string> Lines(std::string_view bytes) {
  std::vector<std::string> lines;
  for (size_t end; (end = bytes.find("\r\n")) != std::string_view::npos;) {
    lines.emplace_back(bytes.substr(0, end));
    bytes.remove_prefix(end + 2);
  }
  FUZZ_CHECK(bytes.empty());
  return lines;
}

int Run(const std::vector<std::string_view>& args, tova::ScriptRun& run,
        const std::string& input = "") {
  run = tova::ScriptRun{tova::test::ScratchDir(), true, "", ""};
  run.files = &tova::test::Disk();
  run.readInput = [&input](std::string& text, size_t) {
    text = input;
    return tova::Status{};
  };
  return tova::RunCommandLine(args, run);
}

// What a successful --set or --reset of this command stores, slot by slot.
std::map<int, std::string> Expected(const tova::CommandLine& command, const std::string& input) {
  std::map<int, std::string> stored;
  for (const std::string& operand : command.operands) {
    if (command.action == tova::CommandLine::Action::kReset) {
      const int slot = tova::SlotByName(operand);
      FUZZ_CHECK(slot != 0);
      stored[slot] = tova::DefaultText(slot);
      continue;
    }
    std::vector<tova::GivenAssignment> given = {tova::AssignmentArgument(operand)};
    if (operand == "-") given = tova::ReadAssignments(input).assignments;
    for (const tova::GivenAssignment& a : given) {
      FUZZ_CHECK(a.hasValue);
      const int slot = tova::SlotByName(a.name);
      FUZZ_CHECK(slot != 0);
      const tova::Cp437Text text = tova::ConvertUtf8ToCp437(a.value);
      FUZZ_CHECK(text.firstRefused.empty());
      stored[slot] = tova::StoredValue(slot, tova::TrimBlanks(text.bytes));
    }
  }
  return stored;
}

void CheckWritten(const tova::CommandLine& command, const std::string& input) {
  const std::string saved =
      tova::test::ReadFile(tova::test::ScratchDir() / tova::kSettingsFileName);
  const std::vector<std::string> lines = Lines(saved);
  FUZZ_CHECK(lines.size() == 47);
  FUZZ_CHECK(std::count(saved.begin(), saved.end(), '\n') == 47);
  FUZZ_CHECK(std::count(saved.begin(), saved.end(), '\r') == 47);
  const std::map<int, std::string> stored = Expected(command, input);
  const std::vector<std::string> before = Lines(FixedFile());
  for (int k = 1; k <= tova::Settings::kSlots; ++k)
    if (!stored.contains(k))
      FUZZ_CHECK(lines[static_cast<size_t>(k)] == before[static_cast<size_t>(k)]);
  for (const auto& [slot, value] : stored) {
    tova::ScriptRun get;
    get.files = &tova::test::Disk();
    const std::string name(tova::SlotName(slot));
    FUZZ_CHECK(Run({"--get", name, "--raw"}, get) == 0);
    FUZZ_CHECK(get.out == value + "\n");
  }
}

// Arguments that would point the run at another directory are not fuzzed: the run is to stay
// inside its scratch directory. A -C may be bundled behind other short options (-hC), and
// --directory shortened as far as --di.
bool LeavesTheDirectory(std::string_view arg) {
  if (arg.starts_with("--")) return arg.starts_with("--di");
  return arg.starts_with("-") && arg.find('C') != std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> args;
  for (size_t start = 0; start <= input.size();) {
    size_t end = input.find('\0', start);
    if (end == std::string::npos) end = input.size();
    args.emplace_back(std::string_view(input).substr(start, end - start));
    if (LeavesTheDirectory(args.back())) return -1;
    start = end + 1;
  }
  for (const fs::directory_entry& e : fs::directory_iterator(tova::test::ScratchDir()))
    fs::remove_all(e.path());
  const fs::path file = tova::test::ScratchDir() / tova::kSettingsFileName;
  std::ofstream(file, std::ios::binary | std::ios::trunc) << FixedFile();

  const std::string stdinText(args.back());
  tova::ScriptRun run;
  const int status = Run(args, run, stdinText);
  FUZZ_CHECK(status == 0 || status == 1 || status == 2);
  tova::ScriptRun parse;
  const std::optional<tova::CommandLine> command = tova::ParseCommandLine(args, parse);
  FUZZ_CHECK(command.has_value() == (parse.err.empty()));
  FUZZ_CHECK(command.has_value() || status == 2);
  using Action = tova::CommandLine::Action;
  const bool writes = command && !command->dryRun &&
                      (command->action == Action::kSet || command->action == Action::kReset);
  if (status == 0 && writes) {
    CheckWritten(*command, stdinText);
  } else {
    // A refusal, a failed save and every option that only reads leave the file as it was.
    FUZZ_CHECK(tova::test::ReadFile(file) == FixedFile());
  }
  return 0;
}
