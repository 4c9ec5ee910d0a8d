#include "datafiles/file_services.h"

#include <cctype>

#include "files/replacement_file.h"
#include "session/error_reason.h"
#include "session/session.h"
#include "status/error_code.h"

namespace tova {
namespace {

namespace fs = std::filesystem;

constexpr size_t kNameLimit = 79;  // longer names are cut without notice

constexpr int kFailed = -1;         // CopyFile: any failure once the source is open
constexpr int kPathNotFound = 3;    // also the answer to an empty name
constexpr int kAccessDenied = 5;    // among others, a write-protected file
constexpr int kInvalidDrive = 15;   // a letter with no directory behind it
constexpr int kDriveNotReady = 21;  // a mapped directory that is missing

constexpr int kDriveReady = 0;
constexpr int kBadDisk = 1;
constexpr int kDoorOpen = 2;
constexpr int kNoSuchDrive = 3;

// Where a name points: a path, or the failure number when its drive cannot be used.
struct Resolved {
  fs::path path;
  int failure = 0;
};

Resolved Resolve(const DataPlaces& s, std::string_view name) {
  name = name.substr(0, kNameLimit);
  const bool hasDrive =
      name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]));
  if (!hasDrive) return {s.workDir / name};
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  const auto it = s.drives.directories.find(letter);
  if (it == s.drives.directories.end()) return {{}, kInvalidDrive};
  FileInfo info;
  if (!s.files.Stat(it->second, info).ok() || info.kind != FileKind::kDirectory)
    return {{}, kDriveNotReady};
  return {it->second / name.substr(2)};
}

bool Exists(const DataPlaces& s, std::string_view name) {
  if (name.empty()) return false;
  const Resolved target = Resolve(s, name);
  if (target.failure) return false;
  File file;
  FileInfo info;
  return s.files.Open(target.path, OpenMode::kRead, file).ok() && file->Info(info).ok() &&
         info.kind != FileKind::kDirectory;
}

// True when dir is work or one of its ancestors.
bool Holds(const fs::path& dir, const fs::path& work) {
  const fs::path rel = work.lexically_relative(dir);
  return !rel.empty() && *rel.begin() != "..";
}

fs::path Canonical(const fs::path& path) {
  std::error_code ec;
  fs::path absolute = fs::absolute(path, ec);
  if (ec) return path.lexically_normal();
  fs::path canonical = fs::weakly_canonical(absolute, ec);
  return ec ? absolute.lexically_normal() : canonical;
}

// The current drive: of the drives holding the working directory, the one nearest to it.
char CurrentDriveLetter(const DataPlaces& s) {
  const fs::path work = Canonical(s.workDir);
  char best = 'C';
  size_t bestDepth = 0;
  for (const auto& [letter, dir] : s.drives.directories) {
    const fs::path d = Canonical(dir);
    const size_t depth = static_cast<size_t>(std::distance(d.begin(), d.end()));
    if (Holds(d, work) && depth >= bestDepth) {
      best = letter;
      bestDepth = depth;
    }
  }
  return best;
}

int StatusOfDirectory(FileSystem& files, const fs::path& dir) {
  FileInfo info;
  if (Status found = files.Stat(dir, info); !found.ok()) {
    // A letter the system has no drive for (where the directory is the drive itself, as the
    // real drives of Windows are), and a drive with no disk in it.
    if (found.error == err::kNoDevice) return kNoSuchDrive;
    const bool noDisk = found.error == err::kNoEntry || found.error == err::kNotADirectory ||
                        found.error == err::kNoMedium;
    return noDisk ? kDoorOpen : kBadDisk;
  }
  if (info.kind != FileKind::kDirectory) return kDoorOpen;
  // Its first name is enough to show that it can be read.
  const Status listed = files.ListDirectory(dir, [](std::string_view) { return false; });
  return listed.ok() ? kDriveReady : kBadDisk;
}

// Whether the source is as it was when the copy began.
bool Unchanged(OpenFile& in, const FileInfo& before) {
  FileInfo now;
  return in.Info(now).ok() && now.size == before.size && now.modified == before.modified;
}

// Copies the open source (as Info found it) to path, and puts the copy in place only once it
// has been read back the same and the source has not changed meanwhile.
Status WriteVerifiedCopy(FileSystem& files, OpenFile& in, const FileInfo& info,
                         const fs::path& path) {
  ReplacementFile out(files, path);
  Status done = out.Create();
  if (!done.ok()) return done;
  const std::unique_ptr<CopyCheck> check = files.CheckCopy(in, *out.file());
  done = files.CopyRest(in, *out.file(), [&check](std::uint64_t end) { return check->Grown(end); });
  // Writing sets the time, so the source's is given after the last write.
  if (done.ok()) done = out.SetModified(info.modified);
  if (done.ok()) done = out.Flush();
  if (done.ok()) done = check->Finish();
  if (done.ok() && !Unchanged(in, info)) done = Status::Because("SOURCE CHANGED");
  return done.ok() ? out.Replace() : done;
}

}  // namespace

int FailureNumber(FileSystem& files, int error, const fs::path& path) {
  if (error == err::kNoEntry) {
    FileInfo info;
    const fs::path parent = path.parent_path();
    if (!parent.empty() && (!files.Stat(parent, info).ok() || info.kind != FileKind::kDirectory))
      return kPathNotFound;
  }
  return PcResultNumber(error);
}

DataPlaces PlacesOf(Session& session) {
  return {session.files, session.workDir, session.drives};
}

int FileExists(const DataPlaces& places, std::string_view name) {
  return Exists(places, name) ? kPcTrue : 0;
}

int CopyFile(const DataPlaces& s, std::string_view source, std::string_view destination) {
  if (source.empty()) return kPathNotFound;
  const Resolved from = Resolve(s, source);
  if (from.failure) return from.failure;
  File in;
  if (Status opened = s.files.Open(from.path, OpenMode::kRead, in); !opened.ok())
    return FailureNumber(s.files, opened.error, from.path);
  FileInfo info;
  if (Status known = in->Info(info); !known.ok())
    return FailureNumber(s.files, known.error, from.path);
  // Only whole ordinary files are copied: a directory or a device is refused as the system
  // refuses to open one.
  if (info.kind != FileKind::kFile)
    return FailureNumber(
        s.files, info.kind == FileKind::kDirectory ? err::kIsADirectory : err::kAccessDenied,
        from.path);

  if (destination.empty()) return kFailed;
  const Resolved to = Resolve(s, destination);
  if (to.failure) return kFailed;
  return WriteVerifiedCopy(s.files, *in, info, to.path).ok() ? 0 : kFailed;
}

int DeleteFile(const DataPlaces& s, std::string_view name) {
  if (name.empty()) return kPathNotFound;
  const Resolved target = Resolve(s, name);
  if (target.failure) return target.failure;
  // Not erased, although the directory would allow it (a copy over it is refused too).
  if (IsWriteProtected(s.files, target.path)) return kAccessDenied;
  const Status removed = s.files.Remove(target.path);
  return removed.ok() ? 0 : FailureNumber(s.files, removed.error, target.path);
}

int DriveStatus(const DataPlaces& places, std::string_view drive) {
  // As the system numbers drives: the character's code modulo 32, 0 being the current drive.
  const int number = drive.empty() ? 0 : static_cast<unsigned char>(drive[0]) % 32;
  const char letter =
      number == 0 ? CurrentDriveLetter(places) : static_cast<char>('A' + number - 1);
  const auto it = places.drives.directories.find(letter);
  if (it == places.drives.directories.end()) return kNoSuchDrive;
  return StatusOfDirectory(places.files, it->second);
}

void CurrentDrive(const DataPlaces& places, std::string& letter) {
  if (!letter.empty()) letter[0] = CurrentDriveLetter(places);
}

}  // namespace tova
