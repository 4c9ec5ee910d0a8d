#pragma once

#include <sys/types.h>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "status/status.h"

namespace tova {

// Reads up to n bytes of a file at an offset, as pread(2) does.
using ReadAt = std::function<ssize_t(int fd, char* into, size_t n, off_t at)>;

// Reads a copy back from the device and compares it with its source, both open from their
// starts, so that a copy the disk did not keep (a bad sector, a failing stick, a flaky share)
// is never taken for a good one. The copy's cached pages are dropped before a part of it is
// read back, and its bytes come through readCopy (pread where not given). While the copy
// grows, Grown starts the writing out of what is new, and threads of their own wait for each
// such part to reach the disk and compare it while the next ones are copied; Finish, once the
// copy is flushed, compares the rest up to the source's end and gives the first failure. A
// copy that differs, is shorter or longer, or cannot be read back fails in words ("COPY
// DIFFERS", "COPY UNREADABLE"); a failure found while the copy grows is given by the next
// Grown too, which ends the copy early.
class DescriptorCopyCheck {
 public:
  DescriptorCopyCheck(int source, int copy, ReadAt readCopy);
  ~DescriptorCopyCheck();
  DescriptorCopyCheck(const DescriptorCopyCheck&) = delete;
  DescriptorCopyCheck& operator=(const DescriptorCopyCheck&) = delete;

  Status Grown(off_t end);
  Status Finish();

 private:
  struct Part {
    off_t from, to;  // to < 0: up to the source's end
    bool written;    // flushed already: the wait for it is not needed
  };
  void Queue(Part part);
  void Work();
  Status Check(const Part& part, std::vector<char>& want, std::vector<char>& got) const;
  Status CheckHere();
  Status Failure();

  int source_;
  int copy_;
  ReadAt readCopy_;
  off_t writing_ = 0;        // handed to the disk up to here
  bool overlapping_ = true;  // the file system writes a part out when asked

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Part> parts_;  // to compare
  int comparing_ = 0;       // parts taken by a thread and not done yet
  bool done_ = false;       // no part comes any more
  Status failure_;          // the first one
  std::vector<std::thread> workers_;
};

}  // namespace tova
