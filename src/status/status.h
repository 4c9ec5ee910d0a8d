#pragma once

#include <cerrno>
#include <string>

namespace tova {

// What an operation reports: done (the default), or why it did not happen. It is filled where
// the failure happens: with the errno of the call that failed or, where the layer knows better
// than errno (a spooler that said why, a listing cut short by a signal), with its own words.
// The screens decide what a failure means to the user.
//
// Which call failed is not kept: no screen tells a failed write from a failed rename, and what
// each leaves behind is the file layer's to answer for. There is no constructor from an error
// and words together, so that Status{error, "words"} cannot quietly put words where a reader
// expects a call's name.
struct Status {
  int error = 0;       // errno of the failed call; 0 when the reason alone says why
  std::string reason;  // the layer's own words; empty when the error says it

  Status() = default;
  explicit Status(int failedWith) : error(failedWith) {}
  // The layer's own words, and the errno behind them where there is one.
  static Status Because(std::string words, int failedWith = 0) {
    Status s(failedWith);
    s.reason = std::move(words);
    return s;
  }
  // The errno the call that has just failed left; EIO should it have left none, so that a
  // failure never reads as done.
  static Status OfErrno() { return Status(errno != 0 ? errno : EIO); }

  bool ok() const { return error == 0 && reason.empty(); }
};

}  // namespace tova
