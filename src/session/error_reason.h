#pragma once

#include <span>
#include <string>
#include <string_view>

namespace tova {

// A system error (errno) in the few capital words a message box has room for.
struct ErrorReason {
  int error;
  std::string_view text;
};

// The words for the error: from the caller's own entries when one names it (they say what the
// error means to that caller), else the wording every message shares, else "ERROR <number>".
std::string ShortErrorReason(int error, std::span<const ErrorReason> specific = {});

}  // namespace tova
