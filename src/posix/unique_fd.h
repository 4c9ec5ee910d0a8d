#pragma once

namespace tova::posix {

// Owns one file descriptor and closes it when it goes; moves hand the ownership on.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.Release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept;
  ~UniqueFd() { Reset(); }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;

  int get() const { return fd_; }
  explicit operator bool() const { return fd_ >= 0; }

  // Gives the descriptor up without closing it.
  int Release();
  // Closes the descriptor held, if any, and takes fd.
  void Reset(int fd = -1);
  // Closes the descriptor, reporting what close said: 0, or the errno. An interrupted close
  // has closed all the same (on Linux the descriptor is gone either way), so EINTR is 0 here;
  // a retry could close a descriptor another thread has just been given.
  int Close();

 private:
  int fd_ = -1;
};

// Both ends of a pipe, closed on exec.
struct Pipe {
  UniqueFd read;
  UniqueFd write;
};

// Opens a pipe into pipe; 0, or the errno.
int OpenPipe(Pipe& pipe);

}  // namespace tova::posix
