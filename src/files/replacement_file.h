#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "files/file_system.h"
#include "files/temp_file.h"
#include "status/status.h"

namespace tova {

// A new content for a file, built in a temporary file beside it and put in its place only
// when complete and flushed, so that a full disk or a crash leaves the old file or the new
// one, never a torn one. A replacement given up (destroyed before Replace succeeds) leaves
// the old file untouched and no temporary file behind. A link is replaced at the file it ends
// at, which is created when missing, unless something other than a file stands there; a link
// the file system says may not be followed (FileSystem::MayFollowLink) is refused ("UNTRUSTED
// LINK", kAccessDenied). The replaced file's owner, group and permissions carry over. From
// Create on, a write past the file size limit fails (kFileTooLarge) instead of ending the
// process. Each step reports a Status that carries the failure of the call that failed.
class ReplacementFile {
 public:
  // What to do where no temporary file can stand beside the file: give up (a failed copy must
  // never cost the old file), or rewrite the file itself, which also keeps its other names
  // (hard links) what they were. A rewrite in place gathers the content written and puts it
  // in the file at Flush, which on a failure leaves the old content as it was
  // (RewriteInPlace). It is also what Replace does where the rename itself is refused (a
  // sticky directory, a file of another owner that may be written).
  enum class Fallback { kNone, kInPlace };

  ReplacementFile(FileSystem& files, const std::filesystem::path& target,
                  Fallback fallback = Fallback::kNone);
  ~ReplacementFile();
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;

  // Creates the temporary file exclusively, with the permissions of the file it replaces
  // (ordinary ones for a new file). kAccessDenied for a target that nobody may write to (the
  // platform's read-only file).
  Status Create();
  // Writes every byte, retrying partial writes; a write that makes no progress is a full disk.
  // In place, the bytes are gathered for Flush.
  Status Write(std::string_view bytes);
  Status SetModified(const FileTime& when);
  // Flushes the data to the disk; in place, after the rewrite.
  Status Flush();
  // Renames the flushed temporary file over the target; kBadHandle when nothing was flushed.
  Status Replace();
  Status Commit();
  // The temporary file being written, open from Create on (null before, and for a rewrite in
  // place, whose content goes through Write only); writes go at its offset, so a copy into it
  // (FileSystem::CopyRest) and Write can take turns.
  OpenFile* file() const { return temp_.file(); }

  bool inPlace() const { return static_cast<bool>(inPlaceFile_); }

  // The caller holds the lock of this directory (see TempFile::Create); call before Create.
  void HoldsDirectoryLock(OpenFile* directory) { heldDirectory_ = directory; }
  // The new file is put in place only where no file stands: Replace fails with kExists rather
  // than replace one that another writer has put there since.
  void OnlyWhereNoneStands() { noReplace_ = true; }

 private:
  Status OpenInPlace();
  Status FlushInPlace();
  Status RewriteInsteadOfRename(Status refused);

  FileSystem& files_;
  std::filesystem::path target_;
  Fallback fallback_;
  TempFile temp_;
  File inPlaceFile_;
  std::string inPlaceContent_;
  std::optional<FileTime> modified_;  // given to a rewrite in place once the content is in
  bool flushed_ = false;
  FileInfo old_;
  bool oldExists_ = false;
  OpenFile* heldDirectory_ = nullptr;
  bool noReplace_ = false;
};

// A file nobody may write to: the platform's counterpart of the read-only file, which is
// neither replaced nor deleted. A link does not count; only an ordinary file can be one.
bool IsWriteProtected(FileSystem& files, const std::filesystem::path& path);

}  // namespace tova
