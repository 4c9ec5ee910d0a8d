#include "files/in_place_rewrite.h"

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
Status PutBack(int fd, std::string_view old, off_t length, Status failure) {
  WriteToFile(fd, old, 0);
  [[maybe_unused]] const int cut = ::ftruncate(fd, length);
  return failure;
}

}  // namespace

Status WriteToFile(int fd, std::string_view bytes, off_t at) {
  const int error = posix::WriteAll(fd, bytes, {.offset = at, .noProgress = ENOSPC});
  return error == 0 ? Status{} : Status{error};
}

Status RewriteInPlace(int fd, std::string_view content) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return Status::OfErrno();
  // The part of the old file the new content covers is kept to be put back.
  std::string old(std::min(static_cast<size_t>(st.st_size), content.size()), '\0');
  if (Status read = ReadStart(fd, old); !read.ok()) return read;
  // A file shorter than it was a moment ago is as long as what could be read.
  const off_t oldLength = old.size() < content.size() ? static_cast<off_t>(old.size()) : st.st_size;
  const size_t overlap = old.size();
  // Growing: the room beyond the old end is taken first, so that a full disk or the size limit
  // is met before an old byte is touched.
  if (content.size() > overlap) {
    Status grown = WriteToFile(fd, content.substr(overlap), static_cast<off_t>(overlap));
    if (!grown.ok()) return PutBack(fd, {}, oldLength, std::move(grown));
  }
  if (Status over = WriteToFile(fd, content.substr(0, overlap), 0); !over.ok())
    return PutBack(fd, old, oldLength, std::move(over));
  if (static_cast<off_t>(content.size()) < oldLength &&
      ::ftruncate(fd, static_cast<off_t>(content.size())) != 0)
    return PutBack(fd, old, oldLength, Status::OfErrno());
  return {};
}

}  // namespace tova
