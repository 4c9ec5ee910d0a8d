#include "settings/settings_file.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "files/replacement_file.h"
#include "status/error_code.h"

namespace tova {
namespace {

namespace fs = std::filesystem;

// A hand-written file of 46 long values stays far below this; anything bigger (an endless
// device behind a link, a huge file) is read no further than this, so the start stays quick
// and small whatever the name holds.
constexpr size_t kReadLimit = size_t{1} << 20;
constexpr size_t kFileLines = Settings::kSlots + 1;
// How often a writer starts over because another published the first file before it.
constexpr int kPublishRounds = 100;

// The failure a name that is not an ordinary file is refused with.
int NotAFile(const FileInfo& info) {
  return info.kind == FileKind::kDirectory ? err::kIsADirectory : err::kInvalid;
}

// Whether a failed stat or open means there is no file by that name.
bool NoSuchFile(int error) {
  return error == err::kNoEntry || error == err::kNotADirectory;
}

// A stat or open of the name that failed: where the name is missing, no file stands there.
Status NotOpened(Status failure, bool& unreadable) {
  unreadable = !NoSuchFile(failure.error);
  return failure;
}

// Opens the ordinary file at path for reading, with unreadable set where it fails and yet a
// file stands there. The open never waits: a FIFO or a device is refused before it is opened.
Status OpenOrdinaryFile(FileSystem& files, const fs::path& path, File& file, bool& unreadable) {
  FileInfo info;
  if (Status found = files.Stat(path, info); !found.ok()) return NotOpened(found, unreadable);
  if (info.kind != FileKind::kFile) return Status{NotAFile(info)};
  if (Status opened = files.Open(path, OpenMode::kRead, file); !opened.ok())
    return NotOpened(opened, unreadable);
  // The name may have changed between the test and the open.
  if (file->Info(info).ok() && info.kind == FileKind::kFile) return Status{};
  file.reset();
  return Status{NotAFile(info)};
}

// Reads up to the end of the last line the table uses, or kReadLimit bytes.
Status ReadTableLines(OpenFile& file, std::string& out) {
  out.clear();
  size_t lineEnds = 0;
  char buf[4096];
  while (lineEnds < kFileLines && out.size() < kReadLimit) {
    size_t n = 0;
    const std::span<char> into(buf, std::min(sizeof buf, kReadLimit - out.size()));
    if (Status read = file.Read(into, n); !read.ok()) return read;
    if (n == 0) break;
    const std::string_view got(buf, n);
    lineEnds += static_cast<size_t>(std::count(got.begin(), got.end(), '\n'));
    out.append(got);
  }
  return Status{};
}

// The file's text as far as the table uses it. A name that is missing or not an ordinary file
// fails with unreadable false: no file stands there.
Status ReadSettingsText(FileSystem& files, const fs::path& path, std::string& out,
                        bool& unreadable) {
  unreadable = false;
  File file;
  if (Status opened = OpenOrdinaryFile(files, path, file, unreadable); !opened.ok()) return opened;
  Status lines = ReadTableLines(*file, out);
  unreadable = !lines.ok();
  return lines;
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

SettingsFileLines ReadSettingsLines(FileSystem& files, const fs::path& dir) {
  SettingsFileLines file;
  std::string text;
  file.failure = ReadSettingsText(files, dir / kSettingsFileName, text, file.unreadable);
  if (!file.failure.ok()) return file;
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

void LoadSettings(FileSystem& files, Settings& settings, const fs::path& dir) {
  SettingsFileLines file = ReadSettingsLines(files, dir);
  // Another version is discarded, never converted; read again under the lock, so that a file
  // another writer has put in its place meanwhile is not the one deleted. If it cannot be
  // deleted the defaults still apply and the file stays where it is. A write-protected one is
  // kept, as a reset or a save keeps it.
  if (file.present() && !file.current()) {
    WithLockedFile(files, dir, kSettingsLockWait,
                   [&](const SettingsFileLines& now, const SettingsLock&) {
                     file = now;
                     const fs::path path = dir / kSettingsFileName;
                     if (now.present() && !now.current() && !IsWriteProtected(files, path))
                       files.Remove(path);
                     return Status{};
                   });
  }
  settings = SettingsFromLines(file);
}

Status WithLockedFile(FileSystem& files, const fs::path& dir, std::chrono::milliseconds wait,
                      const LockedStep& step, const std::function<void()>& onWait) {
  for (int round = 1;; ++round) {
    const SettingsLock lock(files, dir, wait, round == 1 ? onWait : nullptr);
    if (!lock.acquired()) return Status{kSettingsInUse};
    const SettingsFileLines file = ReadSettingsLines(files, dir);
    if (file.unreadable) return file.failure;
    // Another writer published the first file meanwhile: it is read, and locked, anew.
    Status done = step(file, lock);
    if (!lock.publishFirst() || done.error != err::kExists || round == kPublishRounds) return done;
  }
}

Status WriteSettingsFile(FileSystem& files, const Settings& settings, const fs::path& dir,
                         const SettingsLock& lock) {
  // Where the directory takes no new file, or the file has other names, it is rewritten in place.
  ReplacementFile file(files, dir / kSettingsFileName, ReplacementFile::Fallback::kInPlace);
  file.HoldsDirectoryLock(lock.directory());
  if (lock.publishFirst()) file.OnlyWhereNoneStands();
  Status saved = file.Create();
  if (saved.ok()) saved = file.Write(SettingsFileBytes(settings));
  return saved.ok() ? file.Commit() : saved;
}

Status SaveSettings(FileSystem& files, const Settings& settings, const fs::path& dir,
                    std::chrono::milliseconds wait) {
  return WithLockedFile(files, dir, wait, [&](const SettingsFileLines&, const SettingsLock& lock) {
    return WriteSettingsFile(files, settings, dir, lock);
  });
}

Status ResetSettings(FileSystem& files, const fs::path& dir, std::chrono::milliseconds wait) {
  return WithLockedFile(files, dir, wait, [&](const SettingsFileLines&, const SettingsLock&) {
    const fs::path path = dir / kSettingsFileName;
    if (IsWriteProtected(files, path)) return Status{err::kAccessDenied};
    Status removed = files.Remove(path);
    return removed.error == err::kNoEntry ? Status{} : removed;
  });
}

}  // namespace tova
