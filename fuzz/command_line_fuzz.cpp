// The script options, given any arguments (the input split at NUL bytes) on one fixed valid
// TOVA.CNF: a refusal (status 2) leaves the file byte for byte as it was; a --set that succeeds
// leaves 47 CR LF lines, in which every NAME=VALUE given reads back as its setting's rules
// store it (the last one to a name wins) and every other setting is kept; nothing crashes.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "editors/setting_rules.h"
#include "fuzz_check.h"
#include "scratch_dir.h"
#include "screen/cp437.h"
#include "settings/settings.h"
#include "settings/settings_file.h"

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

int Run(const std::vector<std::string_view>& args, tova::ScriptRun& run) {
  run = tova::ScriptRun{ScratchDir(), true, "", ""};
  return tova::RunCommandLine(args, run);
}

// What a successful --set of these arguments stores, slot by slot.
std::map<int, std::string> Expected(const std::vector<std::string_view>& args) {
  std::map<int, std::string> stored;
  for (size_t i = 1; i < args.size(); ++i) {
    if (args[i].starts_with("--")) continue;  // an option of the output, no setting
    const size_t eq = args[i].find('=');
    FUZZ_CHECK(eq != std::string_view::npos);
    const int slot = tova::SlotByName(args[i].substr(0, eq));
    FUZZ_CHECK(slot != 0);
    const tova::Cp437Text text = tova::ConvertUtf8ToCp437(args[i].substr(eq + 1));
    FUZZ_CHECK(text.firstRefused.empty());
    stored[slot] = tova::StoredValue(slot, tova::TrimBlanks(text.bytes));
  }
  return stored;
}

void CheckSet(const std::vector<std::string_view>& args) {
  const std::string saved = ReadWhole(ScratchDir() / tova::kSettingsFileName);
  const std::vector<std::string> lines = Lines(saved);
  FUZZ_CHECK(lines.size() == 47);
  FUZZ_CHECK(std::count(saved.begin(), saved.end(), '\n') == 47);
  FUZZ_CHECK(std::count(saved.begin(), saved.end(), '\r') == 47);
  const std::map<int, std::string> stored = Expected(args);
  const std::vector<std::string> before = Lines(FixedFile());
  for (int k = 1; k <= tova::Settings::kSlots; ++k)
    if (!stored.contains(k))
      FUZZ_CHECK(lines[static_cast<size_t>(k)] == before[static_cast<size_t>(k)]);
  for (const auto& [slot, value] : stored) {
    tova::ScriptRun get;
    const std::string name(tova::SlotName(slot));
    FUZZ_CHECK(Run({"--get", name, "--raw"}, get) == 0);
    FUZZ_CHECK(get.out == value + "\n");
  }
}

// Arguments that would point the run at another directory are not fuzzed: the run is to stay
// inside its scratch directory.
bool LeavesTheDirectory(std::string_view arg) {
  return arg.starts_with("-C") || arg.starts_with("--dir");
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
  for (const fs::directory_entry& e : fs::directory_iterator(ScratchDir()))
    fs::remove_all(e.path());
  const fs::path file = ScratchDir() / tova::kSettingsFileName;
  std::ofstream(file, std::ios::binary | std::ios::trunc) << FixedFile();

  tova::ScriptRun run;
  const int status = Run(args, run);
  FUZZ_CHECK(status == 0 || status == 1 || status == 2);
  const bool set = !args.empty() && args[0] == "--set";
  if (status == 0 && set) {
    CheckSet(args);
  } else {
    // A refusal, a failed save and every option that only reads leave the file as it was.
    FUZZ_CHECK(ReadWhole(file) == FixedFile());
  }
  return 0;
}
