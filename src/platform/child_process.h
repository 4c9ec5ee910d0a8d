#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "status/status.h"

namespace tova {

// What became of a program run to its end.
struct ChildResult {
  Status start;             // why it could not be started (kNoEntry: not installed)
  int exitStatus = -1;      // its exit status; -1 when a signal ended it or it never ran
  bool inputTaken = false;  // it read all of the input it was given
  std::string output;       // what it wrote on standard error (and standard output, if kept)
  bool ok() const { return start.ok() && exitStatus == 0 && inputTaken; }
};

enum class ChildOutput {
  kErrorsOnly,  // standard output goes to /dev/null: nothing reaches the terminal
  kBoth,        // standard output is collected with standard error
};

// Runs a program found on PATH without a shell: argv[0] is its name and every further item
// one argument, passed as it stands. The input goes to its standard input; the call returns
// when the program has ended. env holds NAME=value entries that replace or add to the
// inherited environment.
ChildResult RunChild(const std::vector<std::string>& argv, std::string_view input, ChildOutput keep,
                     const std::vector<std::string>& env = {});

}  // namespace tova
