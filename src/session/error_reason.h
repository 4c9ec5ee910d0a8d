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

// What the file, printer and spooler layers report when an operation did not happen: the
// errno of the step that failed, or, where the layer knows better than errno (a spooler that
// said why), that reason in its own words.
struct OperationFailure {
  int error = 0;
  std::string step;         // which operation failed
  std::string reason = {};  // the layer's own words; empty when the error says it

  bool ok() const { return error == 0 && reason.empty(); }
};

// The failure in the few words a screen shows: the layer's own reason, else the error's words
// as ShortErrorReason gives them.
std::string FailureWords(const OperationFailure& failure,
                         std::span<const ErrorReason> specific = {});

}  // namespace tova
