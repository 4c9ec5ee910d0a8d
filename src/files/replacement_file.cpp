#include "files/replacement_file.h"

#include <string>

#include "files/in_place_rewrite.h"
#include "status/error_code.h"

namespace tova {
namespace {

namespace fs = std::filesystem;

constexpr int kLinkHops = 40;  // as many as the system itself follows

// Follows a chain of links to the name it ends at, whether a file stands there or not. A link
// is followed only where the file system says it may be: one that another user planted would
// otherwise take a write (root's above all) wherever it points.
Status FollowLinks(FileSystem& files, fs::path path, fs::path& out) {
  for (int hop = 0; hop < kLinkHops; ++hop) {
    FileInfo info;
    if (!files.LinkStat(path, info).ok() || info.kind != FileKind::kLink) {
      out = std::move(path);
      return {};
    }
    if (!files.MayFollowLink(path)) return Status::Because("UNTRUSTED LINK", err::kAccessDenied);
    fs::path link;
    if (Status read = files.ReadLink(path, link); !read.ok()) return read;
    path = link.is_absolute() ? link : path.parent_path() / link;
  }
  return Status{err::kLinkLoop};
}

// Where a new file cannot be made, or a rename is refused, although the file itself may be
// written. kWouldBlock: a platform whose open files cannot be renamed over (another process
// has the file open).
bool DirectoryRefuses(int error) {
  return error == err::kAccessDenied || error == err::kNotPermitted || error == err::kWouldBlock;
}

}  // namespace

bool IsWriteProtected(FileSystem& files, const fs::path& path) {
  FileInfo info;
  return files.LinkStat(path, info).ok() && info.kind == FileKind::kFile && info.writeProtected;
}

ReplacementFile::ReplacementFile(FileSystem& files, const fs::path& target, Fallback fallback)
    : files_(files), target_(target), fallback_(fallback), temp_(files) {}

ReplacementFile::~ReplacementFile() {
  temp_.Remove();
  inPlaceFile_.reset();
}

Status ReplacementFile::Create() {
  // A link is replaced at the name it ends at, as writing through it would have done, when an
  // ordinary file or nothing stands there. One to a device, a FIFO or a directory is replaced
  // itself: a rename must never put a file in place of /dev/zero.
  fs::path end;
  if (Status followed = FollowLinks(files_, target_, end); !followed.ok()) return followed;
  FileInfo there;
  if (!files_.Stat(end, there).ok() || there.kind == FileKind::kFile) target_ = end;
  oldExists_ = files_.Stat(target_, old_).ok() && old_.kind == FileKind::kFile;
  // A file nobody may write to is write-protected: replacing it by rename would get round
  // what overwriting it in place is refused, so it is refused here too.
  if (oldExists_ && old_.writeProtected) return Status{err::kAccessDenied};
  const bool inPlaceAllowed = fallback_ == Fallback::kInPlace && oldExists_;
  if (inPlaceAllowed && old_.links > 1) return OpenInPlace();
  Status created = temp_.Create(target_, heldDirectory_);
  if (!created.ok())
    return inPlaceAllowed && DirectoryRefuses(created.error) ? OpenInPlace() : created;
  // The old file's owner, group and permissions, as far as they may be given.
  if (oldExists_) file()->TakeOwnerOf(old_);
  return created;
}

// Read as well as written: what the new content covers is kept to be put back on a failure.
Status ReplacementFile::OpenInPlace() {
  return files_.Open(target_, OpenMode::kReadWrite, inPlaceFile_);
}

Status ReplacementFile::Write(std::string_view bytes) {
  // Kept for a rewrite in place also while a temporary file is written: the rename may be
  // refused where the file may be written all the same (a sticky directory).
  if (fallback_ == Fallback::kInPlace) inPlaceContent_.append(bytes);
  if (inPlace()) return {};
  return file() ? file()->Write(bytes) : Status{err::kBadHandle};
}

Status ReplacementFile::SetModified(const FileTime& when) {
  modified_ = when;
  if (inPlace()) return {};
  return file() ? file()->SetModified(when) : Status{err::kBadHandle};
}

Status ReplacementFile::Flush() {
  if (inPlace()) return FlushInPlace();
  if (!file()) return Status{err::kBadHandle};
  const Status synced = file()->Flush();
  flushed_ = synced.ok();
  return synced;
}

Status ReplacementFile::FlushInPlace() {
  const Status rewritten = RewriteInPlace(*inPlaceFile_, inPlaceContent_, [this](OpenFile& target) {
    if (modified_)
      if (Status timed = target.SetModified(*modified_); !timed.ok()) return timed;
    return target.Flush();
  });
  flushed_ = rewritten.ok();
  return rewritten;
}

// The rename was refused although the file may be written: it is rewritten in place instead,
// where that is allowed.
Status ReplacementFile::RewriteInsteadOfRename(Status refused) {
  if (fallback_ != Fallback::kInPlace || !oldExists_ || !DirectoryRefuses(refused.error))
    return refused;
  temp_.Remove();
  if (!OpenInPlace().ok()) return refused;
  return FlushInPlace();
}

Status ReplacementFile::Replace() {
  if (!flushed_) return Status{err::kBadHandle};  // not flushed, or nothing to put in place
  if (inPlace()) return {};
  if (noReplace_) {
    if (Status moved = files_.RenameNew(temp_.path(), target_); !moved.ok()) return moved;
  } else if (Status renamed = files_.Rename(temp_.path(), target_); !renamed.ok()) {
    return RewriteInsteadOfRename(std::move(renamed));
  }
  temp_.Renamed();
  // Make the rename itself durable; a failure here leaves a complete file either way.
  const fs::path dir = target_.parent_path();
  File directory;
  if (files_.Open(dir.empty() ? fs::path(".") : dir, OpenMode::kDirectory, directory).ok())
    directory->Flush();
  return {};
}

Status ReplacementFile::Commit() {
  Status flushed = Flush();
  return flushed.ok() ? Replace() : flushed;
}

}  // namespace tova
