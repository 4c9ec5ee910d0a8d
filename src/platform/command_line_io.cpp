/*
 * Turns system calls into plain error numbers, 0 meaning success, and keeps no state between
 * calls.
 */
#include "platform/command_line_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "posix/write_all.h"

namespace tova {

int DirectoryEntryError(const std::filesystem::path& path) {
  struct stat st {};
  // stat follows links, so a link to a directory counts as one and a dangling link gives ENOENT.
  if (stat(path.c_str(), &st) != 0) return errno;
  if (!S_ISDIR(st.st_mode)) return ENOTDIR;
  // Search permission alone decides: a directory with mode 0311 passes although its owner cannot
  // list it.
  if (faccessat(AT_FDCWD, path.c_str(), X_OK, AT_EACCESS) != 0) return errno;
  return 0;
}

int WriteStandardOutput(std::string_view text) {
  return posix::WriteAll(STDOUT_FILENO, text);
}

int WriteStandardError(std::string_view text) {
  // Unbuffered, so text still waiting in a stdio or iostream buffer comes out after this.
  return posix::WriteAll(STDERR_FILENO, text);
}

}  // namespace tova
