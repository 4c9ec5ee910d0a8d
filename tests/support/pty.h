#pragma once

#include <string>
#include <string_view>

#include "platform/term_caps.h"

namespace tova::test {

// A pseudo-terminal of 25 x 80: the program's side is the slave, the test plays the terminal
// on the master.
class Pty {
 public:
  Pty();
  ~Pty();
  Pty(const Pty&) = delete;
  Pty& operator=(const Pty&) = delete;

  void Type(std::string_view bytes);
  // Everything the program has written so far.
  std::string Received();
  // The size the program finds when it asks the terminal for it.
  void Resize(int rows, int cols);
  void HangUp();

  int master = -1;
  int slave = -1;
};

// The capabilities of a terminal with an alternate screen and cursor shapes.
TermCaps PtyCaps();

}  // namespace tova::test
