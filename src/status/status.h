#pragma once

#include <string>

namespace tova {

// What an operation reports: done (the default), or why it did not happen. It is filled where
// the failure happens: with the program's code for the failure of the call (status/error_code.h,
// turned from the platform's own by the platform) or, where the layer knows better (a spooler
// that said why, a listing cut short by a signal), with its own words.
// The screens decide what a failure means to the user.
//
// Which call failed is not kept: no screen tells a failed write from a failed rename, and what
// each leaves behind is the file layer's to answer for. There is no constructor from an error
// and words together, so that Status{error, "words"} cannot quietly put words where a reader
// expects a call's name.
struct Status {
  int error = 0;       // the failure's code (err::); 0 when the reason alone says why
  std::string reason;  // the layer's own words; empty when the error says it

  Status() = default;
  explicit Status(int failedWith) : error(failedWith) {}
  // The layer's own words, and the code behind them where there is one.
  static Status Because(std::string words, int failedWith = 0) {
    Status s(failedWith);
    s.reason = std::move(words);
    return s;
  }

  bool ok() const { return error == 0 && reason.empty(); }
};

}  // namespace tova
