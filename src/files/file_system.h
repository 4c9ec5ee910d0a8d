#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string_view>

#include "status/status.h"

namespace tova {

// What the program asks of the file system, and all it asks: the settings file, its lock, the
// replacements and rewrites of files and the data-file copies are written on this, and their
// rules (what is done in which order, what a failure means) stay with them in files/,
// settings/ and datafiles/. Each platform implements it once (platform/posix_file_system on
// POSIX); tests put a recording fake in its place. A failure is a Status whose error is one of
// the program's codes (status/error_code.h), turned from the platform's own where it happened.

// When a file was last changed: seconds and nanoseconds since the start of 1970 (UTC).
struct FileTime {
  std::int64_t seconds = 0;
  std::int64_t nanoseconds = 0;
  friend bool operator==(const FileTime&, const FileTime&) = default;
};

enum class FileKind {
  kFile,  // an ordinary file
  kDirectory,
  kLink,   // a symbolic link, seen only where links are not followed
  kOther,  // a device, a FIFO, a socket
};

// Who may do what with a file, in the platform's own terms: carried over from a file to its
// replacement (OpenFile::TakeOwnerOf), and otherwise not looked into.
struct FileOwner {
  std::uint32_t user = 0;
  std::uint32_t group = 0;
  std::uint32_t permissions = 0;
};

// What the rules need to know of a file.
struct FileInfo {
  FileKind kind = FileKind::kOther;
  std::uint64_t size = 0;
  std::uint64_t links = 1;      // the names it has (hard links)
  bool writeProtected = false;  // nobody may write to it: the platform's read-only file
  FileTime modified;
  FileOwner owner;
  // Which file it is: two infos with the same device and node are one file under two names.
  std::uint64_t device = 0;
  std::uint64_t node = 0;
  bool SameFile(const FileInfo& other) const {
    return device == other.device && node == other.node;
  }
};

enum class OpenMode {
  kRead,        // for reading; never waits on a FIFO or a device, never takes a terminal
  kReadNoLink,  // the same, refused (kLinkLoop) where the name is a symbolic link
  kReadWrite,   // for reading and writing in place, never through a link (kLinkLoop); never
                // waits, never takes a terminal
  kDirectory,   // a directory, to be locked or flushed
};

// A file, or a directory, open; closing it (destroying it) gives up its lock. A platform may
// turn a write past its file size limit into a failure (kFileTooLarge) rather than the end of
// the process: while any file is open for writing, it does.
class OpenFile {
 public:
  virtual ~OpenFile() = default;

  virtual Status Info(FileInfo& out) = 0;
  // Up to into.size() bytes from the file's offset, or from `at`; got is 0 at the end. An
  // interrupted read is tried again.
  virtual Status Read(std::span<char> into, std::size_t& got) = 0;
  virtual Status ReadAt(std::uint64_t at, std::span<char> into, std::size_t& got) = 0;
  // Every byte, through short writes and interruptions, at the file's offset or at `at`; a
  // write that takes nothing is a full disk (kDiskFull).
  virtual Status Write(std::string_view bytes) = 0;
  virtual Status WriteAt(std::uint64_t at, std::string_view bytes) = 0;
  virtual Status Truncate(std::uint64_t length) = 0;
  // Room for length bytes from `at` on, found before they are written and without making the
  // file longer: kFileTooLarge past the file size limit, kDiskFull where the disk has no room.
  // Where the platform cannot tell, done (the writes then meet it).
  virtual Status Reserve(std::uint64_t at, std::uint64_t length) = 0;
  virtual Status SetModified(const FileTime& when) = 0;
  // The data (for a directory: its names) to the disk.
  virtual Status Flush() = 0;
  // The exclusive lock on this file for as long as it is open, without waiting: kWouldBlock
  // while another open file holds it; any other failure means the place takes no locks. The
  // system drops it when the process ends, however it ends.
  virtual Status TryLock() = 0;
  // Gives this file the owner, group and permissions of the one described, as far as this
  // process may; what may not be given stays as a new file has it.
  virtual void TakeOwnerOf(const FileInfo& old) = 0;
};
using File = std::unique_ptr<OpenFile>;

// Reads a copy back from the device (not from a cache) and compares it with its source, so
// that a copy the disk did not keep (a bad sector, a failing stick, a flaky share) is never
// taken for a good one. A copy that differs, is shorter or longer, or cannot be read back fails
// in words ("COPY DIFFERS", "COPY UNREADABLE").
class CopyCheck {
 public:
  virtual ~CopyCheck() = default;
  // The copy has grown to end: what is new may be written out and compared meanwhile. A failure
  // found so far comes back here too, which ends the copy early.
  virtual Status Grown(std::uint64_t end) = 0;
  // The copy is flushed: the rest is compared, up to the source's end; the first failure.
  virtual Status Finish() = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // What stands at the name, following links (Stat) or not (LinkStat).
  virtual Status Stat(const std::filesystem::path& path, FileInfo& out) = 0;
  virtual Status LinkStat(const std::filesystem::path& path, FileInfo& out) = 0;
  // Where a symbolic link points, as written in it.
  virtual Status ReadLink(const std::filesystem::path& path, std::filesystem::path& out) = 0;
  // Whether the link at path may be followed to write where it points. POSIX: only where its
  // owner is its directory's or the running user, as the kernel's rule for shared directories
  // has it, so that a link another user planted cannot take a write elsewhere.
  virtual bool MayFollowLink(const std::filesystem::path& link) = 0;
  virtual Status Open(const std::filesystem::path& path, OpenMode mode, File& out) = 0;
  // Creates a new file for reading and writing at the name, where nothing may stand (kExists),
  // never through a link, locked (TryLock) before anyone can take it. Until it is closed, a
  // fatal signal removes it (RemoveTemporaryFilesNow on POSIX): a temporary file is never left
  // behind by a run that was killed.
  virtual Status CreateTemporary(const std::filesystem::path& path, File& out) = 0;
  virtual Status Remove(const std::filesystem::path& path) = 0;
  // Puts the file at from in the place of to, in one step: a reader sees the old file or the
  // new one.
  virtual Status Rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  // The same where nothing stands at to yet: kExists where something does, and nothing moves.
  virtual Status RenameNew(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  // Hands each name in the directory to each ("." and ".." left out) until it returns false.
  virtual Status ListDirectory(const std::filesystem::path& dir,
                               const std::function<bool(std::string_view name)>& each) = 0;
  // Moves the rest of from, from its offset on, to to at its offset, at the disk's speed (the
  // system's own copy where it has one). Both were opened by this file system. Where moved is
  // given, it is told the offset of to each time a piece more has gone, and a failure it
  // reports ends the copy. Whatever was moved when it fails stays in to.
  using Moved = std::function<Status(std::uint64_t end)>;
  virtual Status CopyRest(OpenFile& from, OpenFile& to, const Moved& moved) = 0;
  // A check of copy against source, both open from their starts and opened by this file system.
  virtual std::unique_ptr<CopyCheck> CheckCopy(OpenFile& source, OpenFile& copy) = 0;
  // Where the platform keeps the lock between the writers of a file apart from the file: opens
  // that lock's own file beside it for file, made where missing and left there for the next
  // writer, into out (to be locked with TryLock). False where the platform locks the file
  // itself, or its directory while there is none (POSIX), and where no such file can be opened
  // (a folder that takes no new file): the writers then lock the file itself.
  virtual bool OpenWritersLock(const std::filesystem::path& file, File& out) = 0;
  // A number no other running process of the system has: part of a temporary file's name.
  virtual std::uint64_t ProcessId() = 0;
  // Waits before a lock is tried again.
  virtual void Pause(std::chrono::milliseconds length) = 0;
};

}  // namespace tova
