#pragma once

#include <span>
#include <string>
#include <string_view>

#include "status/status.h"

namespace tova {

// One of the program's failure codes (status/error_code.h) in the few capital words a message
// box has room for.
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

// The code's result number in the PC numbering (2 file not found, 5 access denied, 21 drive not
// ready, 31 general failure for a code it has no number for).
int PcResultNumber(int error);

}  // namespace tova
