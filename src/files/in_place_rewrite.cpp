#include "files/in_place_rewrite.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>

namespace tova {
namespace {

// Reads up to out.size() bytes from the start; out ends where the file does.
bool ReadStart(int fd, std::string& out) {
  size_t got = 0;
  while (got < out.size()) {
    const ssize_t n = ::pread(fd, out.data() + got, out.size() - got, static_cast<off_t>(got));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  out.resize(got);
  return true;
}

// The old bytes go back where they were, and the file back to its old length: both need no
// room that the old file did not already have. Any error of the first failure stands.
bool PutBack(int fd, std::string_view old, off_t length) {
  const int error = errno;
  WriteAll(fd, old, 0);
  [[maybe_unused]] const int cut = ::ftruncate(fd, length);
  errno = error;
  return false;
}

}  // namespace

bool WriteAll(int fd, std::string_view bytes, off_t at) {
  while (!bytes.empty()) {
    const ssize_t n = at < 0 ? ::write(fd, bytes.data(), bytes.size())
                             : ::pwrite(fd, bytes.data(), bytes.size(), at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
    if (at >= 0) at += n;
  }
  return true;
}

bool RewriteInPlace(int fd, std::string_view content) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return false;
  // The part of the old file the new content covers is kept to be put back.
  std::string old(std::min(static_cast<size_t>(st.st_size), content.size()), '\0');
  if (!ReadStart(fd, old)) return false;
  // A file shorter than it was a moment ago is as long as what could be read.
  const off_t oldLength = old.size() < content.size() ? static_cast<off_t>(old.size()) : st.st_size;
  const size_t overlap = old.size();
  // Growing: the room beyond the old end is taken first, so that a full disk or the size limit
  // is met before an old byte is touched.
  if (content.size() > overlap &&
      !WriteAll(fd, content.substr(overlap), static_cast<off_t>(overlap)))
    return PutBack(fd, {}, oldLength);
  if (!WriteAll(fd, content.substr(0, overlap), 0)) return PutBack(fd, old, oldLength);
  if (static_cast<off_t>(content.size()) < oldLength &&
      ::ftruncate(fd, static_cast<off_t>(content.size())) != 0)
    return PutBack(fd, old, oldLength);
  return true;
}

}  // namespace tova
