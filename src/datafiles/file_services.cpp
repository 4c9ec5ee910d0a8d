#include "datafiles/file_services.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>

#include "datafiles/data_transfer.h"
#include "files/replacement_file.h"
#include "posix/unique_fd.h"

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

// How the errors of this platform read in the PC error numbering the callers know. Device
// trouble (no medium, a device gone) is "drive not ready"; I/O errors are the critical
// error "general failure", which passes through as its own number.
struct ErrnoNumber {
  int error;
  int number;
};
constexpr ErrnoNumber kFailureNumbers[] = {
    // 2 file not found; 3 when its directory is missing (see FailureNumber)
    {ENOENT, 2},
    // 3 path not found
    {ENOTDIR, 3},
    {ENAMETOOLONG, 3},
    {ELOOP, 3},
    // 4 too many open files
    {EMFILE, 4},
    {ENFILE, 4},
    // 5 access denied; a write-protected medium reads as this too
    {EACCES, 5},
    {EPERM, 5},
    {EISDIR, 5},
    {EROFS, 5},
    {ETXTBSY, 5},
    // 8 insufficient memory
    {ENOMEM, 8},
    // 32 sharing violation
    {EBUSY, 32},
    // 21 drive not ready
    {ENXIO, kDriveNotReady},
    {ENODEV, kDriveNotReady},
    {ENOMEDIUM, kDriveNotReady},
    // 12 general failure, the critical error
    {EIO, 12},
};
constexpr int kOtherFailure = 31;  // general failure

// Where a name points: a path, or the failure number when its drive cannot be used.
struct Resolved {
  fs::path path;
  int failure = 0;
};

Resolved Resolve(const Session& s, std::string_view name) {
  name = name.substr(0, kNameLimit);
  const bool hasDrive =
      name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]));
  if (!hasDrive) return {s.workDir / name};
  const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  const auto it = s.drives.directories.find(letter);
  if (it == s.drives.directories.end()) return {{}, kInvalidDrive};
  struct stat st {};
  if (::stat(it->second.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return {{}, kDriveNotReady};
  return {it->second / name.substr(2)};
}

// Opens for reading without blocking on a FIFO or device.
posix::UniqueFd OpenForReading(const fs::path& path) {
  return posix::UniqueFd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
}

bool Exists(const Session& s, std::string_view name) {
  if (name.empty()) return false;
  const Resolved target = Resolve(s, name);
  if (target.failure) return false;
  const posix::UniqueFd fd = OpenForReading(target.path);
  struct stat st {};
  return fd && ::fstat(fd.get(), &st) == 0 && !S_ISDIR(st.st_mode);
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
char CurrentDriveLetter(const Session& s) {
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

// Whether the source is as it was when the copy began.
bool Unchanged(int in, const struct stat& before) {
  struct stat now {};
  return ::fstat(in, &now) == 0 && now.st_size == before.st_size &&
         now.st_mtim.tv_sec == before.st_mtim.tv_sec &&
         now.st_mtim.tv_nsec == before.st_mtim.tv_nsec;
}

// Copies the open source (as fstat found it) to path, and puts the copy in place only once it
// has been read back the same and the source has not changed meanwhile.
Status WriteVerifiedCopy(int in, const struct stat& st, const fs::path& path,
                         const ReadAt& readCopy) {
  ReplacementFile out(path);
  Status done = out.Create();
  if (!done.ok()) return done;
  CopyCheck check(in, out.fd(), readCopy);
  done = TransferData(
      in, out.fd(), [&out](std::string_view b) { return out.Write(b); },
      [&check](off_t end) { return check.Grown(end); });
  // Writing sets the time, so the source's is given after the last write.
  if (done.ok()) done = out.SetModified(st.st_mtim);
  if (done.ok()) done = out.Flush();
  if (done.ok()) done = check.Finish();
  if (done.ok() && !Unchanged(in, st)) done = Status::Because("SOURCE CHANGED");
  return done.ok() ? out.Replace() : done;
}

int StatusOfDirectory(const fs::path& dir) {
  struct stat st {};
  if (::stat(dir.c_str(), &st) != 0)
    return errno == ENOENT || errno == ENOTDIR ? kDoorOpen : kBadDisk;
  if (!S_ISDIR(st.st_mode)) return kDoorOpen;
  DIR* d = ::opendir(dir.c_str());
  if (!d) return kBadDisk;
  errno = 0;
  const bool readable = ::readdir(d) != nullptr || errno == 0;
  ::closedir(d);
  return readable ? kDriveReady : kBadDisk;
}

}  // namespace

int FailureNumber(int error, const fs::path& path) {
  if (error == ENOENT) {
    struct stat st {};
    const fs::path parent = path.parent_path();
    if (!parent.empty() && (::stat(parent.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)))
      return kPathNotFound;
  }
  for (const ErrnoNumber& e : kFailureNumbers)
    if (e.error == error) return e.number;
  return kOtherFailure;
}

int FileExists(Session& session, std::string_view name) {
  return Exists(session, name) ? kPcTrue : 0;
}

int CopyFile(Session& s, std::string_view source, std::string_view destination) {
  return CopyFile(s, source, destination, {});
}

int CopyFile(Session& s, std::string_view source, std::string_view destination,
             const ReadAt& readCopy) {
  if (source.empty()) return kPathNotFound;
  const Resolved from = Resolve(s, source);
  if (from.failure) return from.failure;
  const posix::UniqueFd in = OpenForReading(from.path);
  if (!in) return FailureNumber(errno, from.path);
  struct stat st {};
  if (::fstat(in.get(), &st) != 0) return FailureNumber(errno, from.path);
  // Only whole ordinary files are copied: a directory or a device is refused as the system
  // refuses to open one.
  if (!S_ISREG(st.st_mode)) return FailureNumber(S_ISDIR(st.st_mode) ? EISDIR : EACCES, from.path);

  if (destination.empty()) return kFailed;
  const Resolved to = Resolve(s, destination);
  if (to.failure) return kFailed;
  return WriteVerifiedCopy(in.get(), st, to.path, readCopy).ok() ? 0 : kFailed;
}

int DeleteFile(Session& s, std::string_view name) {
  if (name.empty()) return kPathNotFound;
  const Resolved target = Resolve(s, name);
  if (target.failure) return target.failure;
  // Not erased, although the directory would allow it (a copy over it is refused too).
  if (IsWriteProtected(target.path)) return kAccessDenied;
  if (::unlink(target.path.c_str()) == 0) return 0;
  return FailureNumber(errno, target.path);
}

int DriveStatus(Session& session, std::string_view drive) {
  // As the system numbers drives: the character's code modulo 32, 0 being the current drive.
  const int number = drive.empty() ? 0 : static_cast<unsigned char>(drive[0]) % 32;
  const char letter =
      number == 0 ? CurrentDriveLetter(session) : static_cast<char>('A' + number - 1);
  const auto it = session.drives.directories.find(letter);
  if (it == session.drives.directories.end()) return kNoSuchDrive;
  return StatusOfDirectory(it->second);
}

void CurrentDrive(Session& session, std::string& letter) {
  if (!letter.empty()) letter[0] = CurrentDriveLetter(session);
}

}  // namespace tova
