// The settings loader, given any file: load, save and load again give the same table, and the
// file saved is always 47 lines ending in CR LF.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz_check.h"
#include "settings/settings_file.h"
#include "testkit/disk.h"
#include "testkit/temp_dir.h"

namespace {

namespace fs = std::filesystem;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path file = tova::test::ScratchDir() / tova::kSettingsFileName;
  // Half the inputs get the version line in front, so that most reach the slots.
  std::string bytes(reinterpret_cast<const char*>(data), size);
  if (size > 0 && data[0] % 2 == 0)
    bytes = std::string(tova::kVersionLine) + "\r\n" + bytes.substr(1);
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

  tova::Settings first;
  tova::LoadSettings(tova::test::Disk(), first, tova::test::ScratchDir());
  FUZZ_CHECK(tova::SaveSettings(tova::test::Disk(), first, tova::test::ScratchDir()).ok());
  const std::string saved = tova::test::ReadFile(file);
  FUZZ_CHECK(std::count(saved.begin(), saved.end(), '\n') == 47);
  for (size_t at = 0; (at = saved.find('\n', at)) != std::string::npos; ++at)
    FUZZ_CHECK(at > 0 && saved[at - 1] == '\r');
  FUZZ_CHECK(saved.ends_with("\r\n"));
  FUZZ_CHECK(saved.starts_with(std::string(tova::kVersionLine) + "\r\n"));

  tova::Settings second;
  tova::LoadSettings(tova::test::Disk(), second, tova::test::ScratchDir());
  for (int k = 1; k <= tova::Settings::kSlots; ++k) FUZZ_CHECK(first[k] == second[k]);
  fs::remove(file);
  return 0;
}
