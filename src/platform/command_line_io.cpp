/*
 * Moves text through the standard streams and checks directories, turning each errno into a Status
 * through ErrnoStatus; ErrorText goes the other way, through ErrnoOf, to find the wording.
 */
#include "platform/command_line_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/posix_errors.h"
#include "posix/write_all.h"

namespace tova {

std::string ErrorText(int code) {
  return std::strerror(ErrnoOf(code));
}

Status DirectoryEntryError(const std::filesystem::path& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return ErrnoStatus();
  // Comes before the permission check, so that an ordinary file without execute permission gives
  // ENOTDIR, not EACCES.
  if (!S_ISDIR(st.st_mode)) return ErrnoStatus(ENOTDIR);
  if (faccessat(AT_FDCWD, path.c_str(), X_OK, AT_EACCESS) != 0) return ErrnoStatus();
  return {};
}

namespace {

Status WriteWhole(int fd, std::string_view text) {
  const int error = posix::WriteAll(fd, text);
  return error == 0 ? Status{} : ErrnoStatus(error);
}

}  // namespace

Status WriteStandardOutput(std::string_view text) {
  return WriteWhole(STDOUT_FILENO, text);
}

Status WriteStandardError(std::string_view text) {
  return WriteWhole(STDERR_FILENO, text);
}

Status ReadStandardInput(std::string& text, size_t limit) {
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
    if (got == 0) return {};
    if (got < 0) {
      if (errno == EINTR) continue;
      return ErrnoStatus();
    }
    text.append(buffer, static_cast<size_t>(got));
    // Checked after the append, so a failure leaves the excess in text, and what text held before
    // the call counts too: from empty with limit 10, 10 bytes pass and 11 fail.
    if (text.size() > limit) return ErrnoStatus(EFBIG);
  }
}

}  // namespace tova
