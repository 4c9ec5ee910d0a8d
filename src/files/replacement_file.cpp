#include "files/replacement_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace tova {
namespace {

namespace fs = std::filesystem;

// A link is replaced at the file it points to, as writing through it would have done.
fs::path FollowLink(const fs::path& target) {
  std::error_code ec;
  if (!fs::is_symlink(target, ec)) return target;
  fs::path real = fs::canonical(target, ec);
  return ec ? target : real;
}

}  // namespace

ReplacementFile::ReplacementFile(const fs::path& target) : target_(FollowLink(target)) {}

ReplacementFile::~ReplacementFile() {
  Discard();
}

bool ReplacementFile::Create() {
  // A file nobody may write to is write-protected: replacing it by rename would get round
  // what overwriting it in place is refused, so it is refused here too.
  struct stat st {};
  const bool exists = ::stat(target_.c_str(), &st) == 0 && S_ISREG(st.st_mode);
  if (exists && (st.st_mode & 0222) == 0) {
    errno = EACCES;
    return false;
  }
  const fs::path dir = target_.parent_path();
  const std::string stem = target_.filename().string() + ".new." + std::to_string(::getpid());
  for (unsigned attempt = 0; attempt < 1000; ++attempt) {
    fs::path name = dir / (stem + "." + std::to_string(attempt));
    fd_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ >= 0) {
      temp_ = std::move(name);
      break;
    }
    if (errno != EEXIST) return false;
  }
  if (fd_ < 0) return false;
  if (exists) ::fchmod(fd_, st.st_mode & 07777);
  return true;
}

bool ReplacementFile::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

bool ReplacementFile::SetModified(const timespec& when) {
  const timespec times[2] = {{0, UTIME_OMIT}, when};
  return ::futimens(fd_, times) == 0;
}

bool ReplacementFile::Flush() {
  if (::fsync(fd_) != 0) return false;
  const int fd = fd_;
  fd_ = -1;
  return ::close(fd) == 0;
}

bool ReplacementFile::Replace() {
  if (fd_ >= 0 || temp_.empty()) {
    errno = EBADF;  // not flushed, or nothing to put in place
    return false;
  }
  if (::rename(temp_.c_str(), target_.c_str()) != 0) return false;
  temp_.clear();
  // Make the rename itself durable; a failure here leaves a complete file either way.
  const fs::path dir = target_.parent_path();
  const int dfd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

void ReplacementFile::Discard() {
  const int saved = errno;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
  errno = saved;
}

}  // namespace tova
