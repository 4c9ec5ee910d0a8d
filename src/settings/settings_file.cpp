#include "settings/settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <vector>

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

std::string TrimBlanks(std::string_view s) {
  size_t first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  size_t last = s.find_last_not_of(' ');
  return std::string(s.substr(first, last - first + 1));
}

bool WriteAll(int fd, std::string_view data) {
  while (!data.empty()) {
    ssize_t n = ::write(fd, data.data(), data.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    data.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// A name in dir that no file has, created exclusively so that nothing else is overwritten.
int CreateTemporary(const fs::path& dir, fs::path& name) {
  for (unsigned attempt = 0; attempt < 1000; ++attempt) {
    name = dir / (std::string(kSettingsFileName) + ".new." + std::to_string(::getpid()) + "." +
                  std::to_string(attempt));
    int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  errno = EEXIST;
  return -1;
}

SaveResult Failure(const char* step) {
  return SaveResult{errno != 0 ? errno : EIO, step};
}

}  // namespace

std::string SettingsFileBytes(const Settings& settings) {
  std::string out;
  out.append(kVersionLine).append("\r\n");
  for (int k = 1; k <= Settings::kSlots; ++k) out.append(settings[k]).append("\r\n");
  return out;
}

void LoadSettings(Settings& settings, const fs::path& dir) {
  LoadDefaults(settings);
  const fs::path path = dir / kSettingsFileName;
  std::string text;
  if (!ReadWholeFile(path, text)) return;
  std::vector<std::string_view> lines = SplitLines(text);
  if (lines.empty() || lines[0] != kVersionLine) {
    // Another version is discarded, never converted. If it cannot be deleted the defaults
    // still apply and the file stays where it is.
    ::unlink(path.c_str());
    return;
  }
  for (int k = 1; k <= Settings::kSlots && k < static_cast<int>(lines.size()); ++k)
    settings[k] = TrimBlanks(lines[static_cast<size_t>(k)]);
}

SaveResult SaveSettings(const Settings& settings, const fs::path& dir) {
  errno = 0;
  const fs::path target = dir / kSettingsFileName;
  fs::path temp;
  int fd = CreateTemporary(dir, temp);
  if (fd < 0) return Failure("create");

  // Keep the permissions a user gave the existing file.
  struct stat st {};
  if (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::fchmod(fd, st.st_mode & 07777);

  const std::string bytes = SettingsFileBytes(settings);
  const char* failed = nullptr;
  if (!WriteAll(fd, bytes))
    failed = "write";
  else if (::fsync(fd) != 0)
    failed = "flush";
  SaveResult result;
  if (failed) result = Failure(failed);
  if (::close(fd) != 0 && !failed) {
    failed = "close";
    result = Failure(failed);
  }
  if (!failed && ::rename(temp.c_str(), target.c_str()) != 0) {
    failed = "replace";
    result = Failure(failed);
  }
  if (failed) {
    int saved = errno;
    ::unlink(temp.c_str());
    errno = saved;
    return result;
  }
  // Make the rename itself durable; a failure here leaves a complete file either way.
  int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return {};
}

void ResetSettings(const fs::path& dir) {
  ::unlink((dir / kSettingsFileName).c_str());
}

}  // namespace tova
