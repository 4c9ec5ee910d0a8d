#include "platform/copy_check.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <system_error>
#include <utility>

#include "platform/posix_errors.h"
#include "posix/signal_mask.h"
#include "status/error_code.h"

namespace tova {
namespace {

constexpr size_t kCompareBlock = size_t{1} << 20;
// Three parts are read back at once: one thread alone reads the source and the copy more
// slowly than the kernel copies the next part, and with fewer the last parts are still being
// compared long after the flush (`make bench`).
constexpr int kWorkers = 3;

ssize_t PlainRead(int fd, char* into, size_t n, off_t at) {
  return ::pread(fd, into, n, at);
}

// Fills out from fd at `at` as far as the file goes; how much that was, or -1 (errno set).
ssize_t ReadFull(const ReadAt& read, int fd, char* out, size_t n, off_t at) {
  size_t got = 0;
  while (got < n) {
    const ssize_t r = read(fd, out + got, n - got, at + static_cast<off_t>(got));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return -1;
    if (r == 0) break;
    got += static_cast<size_t>(r);
  }
  return static_cast<ssize_t>(got);
}

Status Differs() {
  return Status::Because("COPY DIFFERS", err::kDeviceError);
}

// Starts a thread with every signal held off, so that a signal is taken by the thread that
// runs the program, as the fatal-signal handling expects.
template <typename Body>
std::thread QuietThread(Body body) {
  const posix::AllSignalsHeld held;  // the new thread starts with this mask
  return std::thread(std::move(body));
}

}  // namespace

DescriptorCopyCheck::DescriptorCopyCheck(int source, int copy, ReadAt readCopy)
    : source_(source), copy_(copy), readCopy_(readCopy ? std::move(readCopy) : &PlainRead) {
  // Where no thread can be started (a limit on processes), the parts wait for Finish.
  try {
    for (int i = 0; i < kWorkers; ++i) workers_.push_back(QuietThread([this] { Work(); }));
  } catch (const std::system_error&) {
  }
}

DescriptorCopyCheck::~DescriptorCopyCheck() {
  {
    const std::lock_guard<std::mutex> hold(mutex_);
    done_ = true;
    parts_.clear();
  }
  changed_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

Status DescriptorCopyCheck::Grown(off_t end) {
  if (Status failed = Failure(); !failed.ok()) return failed;
  if (!overlapping_ || end <= writing_) return {};
  if (::sync_file_range(copy_, writing_, end - writing_, SYNC_FILE_RANGE_WRITE) != 0) {
    overlapping_ = false;  // the rest is compared once flushed
    return {};
  }
  Queue({writing_, end, false});
  writing_ = end;
  return {};
}

Status DescriptorCopyCheck::Finish() {
  Queue({writing_, -1, true});
  if (workers_.empty()) return CheckHere();
  std::unique_lock<std::mutex> hold(mutex_);
  changed_.wait(hold, [this] { return parts_.empty() && comparing_ == 0; });
  return failure_;
}

Status DescriptorCopyCheck::Failure() {
  const std::lock_guard<std::mutex> hold(mutex_);
  return failure_;
}

void DescriptorCopyCheck::Queue(Part part) {
  {
    const std::lock_guard<std::mutex> hold(mutex_);
    parts_.push_back(part);
  }
  changed_.notify_all();
}

void DescriptorCopyCheck::Work() {
  std::vector<char> want(kCompareBlock), got(kCompareBlock);
  std::unique_lock<std::mutex> hold(mutex_);
  for (;;) {
    changed_.wait(hold, [this] { return done_ || !parts_.empty(); });
    if (parts_.empty()) return;
    const Part part = parts_.front();
    parts_.pop_front();
    ++comparing_;
    const bool failed = !failure_.ok();
    hold.unlock();
    const Status checked = failed ? Status{} : Check(part, want, got);
    hold.lock();
    --comparing_;
    if (failure_.ok()) failure_ = checked;
    changed_.notify_all();
  }
}

// Every part, in this thread: the file is flushed by now.
Status DescriptorCopyCheck::CheckHere() {
  std::vector<char> want(kCompareBlock), got(kCompareBlock);
  for (Part part : parts_) {
    part.written = true;
    if (Status checked = Check(part, want, got); !checked.ok()) return checked;
  }
  return {};
}

// Waits for the part to reach the disk (unless the caller flushed it), forgets its cached
// pages so that they are read anew from the device, and compares it.
Status DescriptorCopyCheck::Check(const Part& part, std::vector<char>& want,
                                  std::vector<char>& got) const {
  const off_t length = part.to < 0 ? 0 : part.to - part.from;
  if (!part.written)
    ::sync_file_range(
        copy_, part.from, length,
        SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER);
  ::posix_fadvise(copy_, part.from, length, POSIX_FADV_DONTNEED);
  const off_t limit = part.to < 0 ? std::numeric_limits<off_t>::max() : part.to;
  for (off_t at = part.from; at < limit;) {
    const size_t n = static_cast<size_t>(std::min<off_t>(kCompareBlock, limit - at));
    const ssize_t a = ReadFull(&PlainRead, source_, want.data(), n, at);
    if (a < 0) return ErrnoStatus();
    const ssize_t b = ReadFull(readCopy_, copy_, got.data(), n, at);
    if (b < 0) return Status::Because("COPY UNREADABLE", ErrnoStatus().error);
    if (a != b || std::memcmp(want.data(), got.data(), static_cast<size_t>(a)) != 0)
      return Differs();
    at += a;
    if (static_cast<size_t>(a) < n) return part.to < 0 ? Status{} : Differs();
  }
  return {};
}

}  // namespace tova
