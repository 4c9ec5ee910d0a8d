#include "files/temp_file.h"

#include <string>
#include <string_view>

#include "status/error_code.h"

namespace tova {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kMarker = ".new.";

fs::path DirectoryOf(const fs::path& target) {
  const fs::path dir = target.parent_path();
  return dir.empty() ? fs::path(".") : dir;
}

bool AllDigits(std::string_view s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string_view::npos;
}

// "<stem>.new.<digits>.<digits>": a temporary file of ours for the target named stem.
bool IsTempName(std::string_view name, std::string_view stem) {
  if (!name.starts_with(stem) || !name.substr(stem.size()).starts_with(kMarker)) return false;
  const std::string_view rest = name.substr(stem.size() + kMarker.size());
  const size_t dot = rest.find('.');
  return dot != std::string_view::npos && AllDigits(rest.substr(0, dot)) &&
         AllDigits(rest.substr(dot + 1));
}

// Removes the leftover at path if nobody holds its lock, and it is still the file locked.
void RemoveIfAbandoned(FileSystem& files, const fs::path& path) {
  File leftover;
  if (!files.Open(path, OpenMode::kReadNoLink, leftover).ok()) return;
  FileInfo opened, named;
  if (leftover->Info(opened).ok() && opened.kind == FileKind::kFile && leftover->TryLock().ok() &&
      files.LinkStat(path, named).ok() && named.SameFile(opened))
    files.Remove(path);
}

void RemoveLeftovers(FileSystem& files, const fs::path& dir, const std::string& stem) {
  files.ListDirectory(dir, [&](std::string_view name) {
    if (IsTempName(name, stem)) RemoveIfAbandoned(files, dir / name);
    return true;
  });
}

bool SameDirectory(OpenFile* a, OpenFile* b) {
  FileInfo ia, ib;
  return a && b && a->Info(ia).ok() && b->Info(ib).ok() && ia.SameFile(ib);
}

// Held while temporary files are created or cleared away in a directory, so that a file
// between its creation and its lock is never taken for a leftover. Another writer holds it
// for a few system calls at most; should it stay taken (or a directory not lock at all), the
// writer goes on without it and leaves the leftovers for another time.
class DirectoryLock {
 public:
  DirectoryLock(FileSystem& files, const fs::path& dir, OpenFile* heldDirectory) {
    if (!files.Open(dir, OpenMode::kDirectory, dir_).ok()) return;
    if (SameDirectory(dir_.get(), heldDirectory)) {
      held_ = true;
      return;
    }
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
      const Status locked = dir_->TryLock();
      if (locked.ok()) {
        held_ = true;
        return;
      }
      if (locked.error != err::kWouldBlock) return;
      files.Pause(std::chrono::milliseconds(1));
    }
  }
  bool held() const { return held_; }

 private:
  static constexpr int kAttempts = 200;  // about a fifth of a second
  File dir_;
  bool held_ = false;
};

}  // namespace

TempFile::~TempFile() {
  Remove();
}

Status TempFile::Create(const fs::path& target, OpenFile* heldDirectory) {
  Remove();
  const fs::path dir = DirectoryOf(target);
  const std::string stem = target.filename().string();
  const std::string prefix = stem + std::string(kMarker) + std::to_string(files_.ProcessId()) + ".";
  const DirectoryLock lock(files_, dir, heldDirectory);
  if (lock.held()) RemoveLeftovers(files_, dir, stem);
  Status created;
  for (unsigned attempt = 0; attempt < 1000; ++attempt) {
    fs::path name = dir / (prefix + std::to_string(attempt));
    created = files_.CreateTemporary(name, file_);
    if (created.ok()) {
      path_ = std::move(name);
      return created;
    }
    if (created.error != err::kExists) break;
  }
  return created;
}

void TempFile::Renamed() {
  path_.clear();
  file_.reset();
}

void TempFile::Remove() {
  if (!path_.empty()) files_.Remove(path_);
  Renamed();
}

}  // namespace tova
