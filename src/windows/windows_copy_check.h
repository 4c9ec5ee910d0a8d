#pragma once

#include <string>

#include "files/file_system.h"

namespace tova {

// Reads a copy back through a handle of its own that bypasses the system's cache
// (FILE_FLAG_NO_BUFFERING: reads of whole sectors into memory aligned to them), once the copy
// is flushed, and compares it with its source: "COPY DIFFERS" for other bytes or another length,
// "COPY UNREADABLE" where it cannot be read back.
class WindowsCopyCheck : public CopyCheck {
 public:
  WindowsCopyCheck(OpenFile& source, std::wstring copy) : source_(source), copy_(std::move(copy)) {}
  Status Grown(std::uint64_t) override { return {}; }
  Status Finish() override;

 private:
  OpenFile& source_;
  std::wstring copy_;
};

}  // namespace tova
