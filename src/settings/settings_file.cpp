#include "settings/settings_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <vector>

#include "files/replacement_file.h"

namespace tova {
namespace {

namespace fs = std::filesystem;

// Reads the whole file; false when it cannot be opened or read (it then counts as absent).
bool ReadWholeFile(const fs::path& path, std::string& out) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  out.clear();
  char buf[4096];
  bool ok = true;
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return ok;
}

// Splits at LF; a CR right before the LF belongs to the line end. Nothing after the last line
// end is a line unless it holds bytes.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    size_t lf = text.find('\n');
    std::string_view line = text.substr(0, lf);
    if (lf != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (lf == std::string_view::npos) break;
    text.remove_prefix(lf + 1);
  }
  return lines;
}

SaveResult Failure(const char* step) {
  return SaveResult{errno != 0 ? errno : EIO, step};
}

}  // namespace

std::string TrimBlanks(std::string_view s) {
  size_t first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  size_t last = s.find_last_not_of(' ');
  return std::string(s.substr(first, last - first + 1));
}

std::string SettingsFileBytes(const Settings& settings) {
  std::string out;
  out.append(kVersionLine).append("\r\n");
  for (int k = 1; k <= Settings::kSlots; ++k) out.append(settings[k]).append("\r\n");
  return out;
}

SettingsFileLines ReadSettingsLines(const fs::path& dir) {
  SettingsFileLines file;
  std::string text;
  errno = 0;
  if (!ReadWholeFile(dir / kSettingsFileName, text)) {
    file.error = errno != 0 ? errno : EIO;
    return file;
  }
  for (std::string_view line : SplitLines(text)) file.lines.emplace_back(line);
  return file;
}

Settings SettingsFromLines(const SettingsFileLines& file) {
  Settings settings;
  LoadDefaults(settings);
  if (!file.current()) return settings;
  for (int k = 1; k <= Settings::kSlots && k < static_cast<int>(file.lines.size()); ++k)
    settings[k] = TrimBlanks(file.lines[static_cast<size_t>(k)]);
  return settings;
}

void LoadSettings(Settings& settings, const fs::path& dir) {
  const SettingsFileLines file = ReadSettingsLines(dir);
  // Another version is discarded, never converted. If it cannot be deleted the defaults
  // still apply and the file stays where it is.
  if (file.present() && !file.current()) ::unlink((dir / kSettingsFileName).c_str());
  settings = SettingsFromLines(file);
}

SaveResult SaveSettings(const Settings& settings, const fs::path& dir) {
  errno = 0;
  ReplacementFile file(dir / kSettingsFileName);
  if (!file.Create()) return Failure("create");
  if (!file.Write(SettingsFileBytes(settings))) return Failure("write");
  if (!file.Flush()) return Failure("flush");
  if (!file.Replace()) return Failure("replace");
  return {};
}

void ResetSettings(const fs::path& dir) {
  ::unlink((dir / kSettingsFileName).c_str());
}

}  // namespace tova
