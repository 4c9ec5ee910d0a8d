#pragma once

#include <string>

namespace tova {

// What an operation reports: done (the default), or why it did not happen. It is filled where
// the failure happens: with the errno of the call that failed or, where the layer knows better
// than errno (a spooler that said why, a listing cut short by a signal), with its own words.
// The screens decide what a failure means to the user.
struct Status {
  int error = 0;            // errno of the failed call; 0 when the reason alone says why
  std::string step = {};    // the call that failed, where a layer names it ("write", "replace");
                            // only tests read it, to tell a failed write from a failed rename
  std::string reason = {};  // the layer's own words; empty when the error says it

  bool ok() const { return error == 0 && reason.empty(); }
};

}  // namespace tova
