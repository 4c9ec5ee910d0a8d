#include "files/in_place_rewrite.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "posix/write_all.h"

namespace tova {
namespace {

// Reads up to out.size() bytes from the start; out ends where the file does.
Status ReadStart(int fd, std::string& out) {
  size_t got = 0;
  while (got < out.size()) {
    const ssize_t n = ::pread(fd, out.data() + got, out.size() - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Status::OfErrno();
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  out.resize(got);
  return {};
}

// The old bytes go back where they were, and the file back to its old length: both need no
// room that the old file did not already have. The first failure is the one reported.
Status PutBack(int fd, std::string_view old, Status failure) {
  WriteToFile(fd, old, 0);
  [[maybe_unused]] const int cut = ::ftruncate(fd, static_cast<off_t>(old.size()));
  return failure;
}

size_t LineEnds(std::string_view text) {
  return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Room for the whole content, or why there is none, found before an old byte is touched: the
// file size limit, then the blocks (reserved beyond the end without making the file longer,
// where the file system can).
Status ReserveRoom(int fd, size_t oldLength, size_t length) {
  rlimit limit{};
  if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
      length > limit.rlim_cur)
    return Status{EFBIG};
  const off_t grow = static_cast<off_t>(length - oldLength);
  if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, static_cast<off_t>(oldLength), grow) == 0) return {};
  return errno == ENOSPC || errno == EFBIG || errno == EIO ? Status::OfErrno() : Status{};
}

// Growing a file whose old lines a reader of the new content's lines would read beyond: it
// would take the new bytes past the old end for lines of the old content. Where only the last
// old line lacks its end, one byte (a kill leaves it written or not) gives it one, which the
// overwrite then covers, and the usual order holds; otherwise the whole content goes in one
// write, its room reserved first. How far the overwrite reaches; covered is 0 for the latter.
Status PrepareGrowth(int fd, std::string_view old, std::string_view content, size_t& covered) {
  const size_t needed = LineEnds(content);
  const size_t have = LineEnds(old);
  covered = old.size();
  if (have >= needed) return {};
  if (!old.empty() && old.back() != '\n' && have + 1 >= needed) {
    covered = old.size() + 1;
    return WriteToFile(fd, "\n", static_cast<off_t>(old.size()));
  }
  covered = 0;
  return ReserveRoom(fd, old.size(), content.size());
}

Status Rewrite(int fd, std::string_view old, std::string_view content) {
  size_t overlap = std::min(old.size(), content.size());
  if (content.size() > overlap) {
    if (Status prepared = PrepareGrowth(fd, old, content, overlap); !prepared.ok())
      return PutBack(fd, old, std::move(prepared));
    // The room beyond the old end is taken first, so that a full disk or the size limit is met
    // before an old byte is touched.
    if (overlap > 0 && content.size() > overlap) {
      Status grown = WriteToFile(fd, content.substr(overlap), static_cast<off_t>(overlap));
      if (!grown.ok()) return PutBack(fd, old, std::move(grown));
    }
  }
  if (overlap == 0) overlap = content.size();  // all at once
  if (Status over = WriteToFile(fd, content.substr(0, overlap), 0); !over.ok())
    return PutBack(fd, old, std::move(over));
  if (content.size() < old.size() && ::ftruncate(fd, static_cast<off_t>(content.size())) != 0)
    return PutBack(fd, old, Status::OfErrno());
  return {};
}

}  // namespace

Status WriteToFile(int fd, std::string_view bytes, off_t at) {
  const int error = posix::WriteAll(fd, bytes, {.offset = at, .noProgress = ENOSPC});
  return error == 0 ? Status{} : Status{error};
}

Status RewriteInPlace(int fd, std::string_view content, const SettleRewrite& settle) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return Status::OfErrno();
  // The whole old file is kept to be put back; a file shorter than it was a moment ago is as
  // long as what could be read.
  std::string old(static_cast<size_t>(st.st_size), '\0');
  if (Status read = ReadStart(fd, old); !read.ok()) return read;
  if (Status rewritten = Rewrite(fd, old, content); !rewritten.ok()) return rewritten;
  if (!settle) return {};
  Status settled = settle(fd);
  if (settled.ok()) return settled;
  // A flush that failed: the new bytes may never reach the disk, so the old ones go back,
  // and a failure that says "not saved" is true of what the file holds.
  PutBack(fd, old, settled);
  settle(fd);
  return settled;
}

}  // namespace tova
