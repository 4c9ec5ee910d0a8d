#pragma once

#include <span>
#include <string>
#include <string_view>

#include "status/status.h"

namespace tova {

// A system error (errno) in the few capital words a message box has room for.
struct ErrorReason {
  int error;
  std::string_view text;
};

// The words for the error: from the caller's own entries when one names it (they say what the
// error means to that caller), else the wording every message shares, else "ERROR <number>".
std::string ShortErrorReason(int error, std::span<const ErrorReason> specific = {});

// The failure in the few words a screen shows: the layer's own reason, else the error's words
// as ShortErrorReason gives them.
std::string FailureWords(const Status& failure, std::span<const ErrorReason> specific = {});

}  // namespace tova
