#include "platform/command_line_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "posix/write_all.h"

namespace tova {

int DirectoryEntryError(const std::filesystem::path& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return errno;
  if (!S_ISDIR(st.st_mode)) return ENOTDIR;
  if (faccessat(AT_FDCWD, path.c_str(), X_OK, AT_EACCESS) != 0) return errno;
  return 0;
}

int WriteStandardOutput(std::string_view text) {
  return posix::WriteAll(STDOUT_FILENO, text);
}

int WriteStandardError(std::string_view text) {
  return posix::WriteAll(STDERR_FILENO, text);
}

int ReadStandardInput(std::string& text, size_t limit) {
  char buffer[65536];
  for (;;) {
    const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
    if (got == 0) return 0;
    if (got < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    text.append(buffer, static_cast<size_t>(got));
    if (text.size() > limit) return EFBIG;
  }
}

}  // namespace tova
