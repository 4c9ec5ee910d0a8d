#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tova {

// One NAME=VALUE as given, UTF-8, and where it came from for a message ("" for an argument,
// "standard input, line 3: " for a line read).
struct GivenAssignment {
  std::string name;
  std::string value;
  std::string where;
  bool hasValue = true;  // false: a line or argument without '='
  std::string whole;     // that line or argument
};

// An argument NAME=VALUE.
GivenAssignment AssignmentArgument(std::string_view arg);

// What `--set -` reads: a JSON object of strings, {"TaxRate":".07",...}, when the text starts
// with '{' (after blanks), else lines of NAME=VALUE ending in LF or CR LF, blank lines
// skipped. A text that is not such an object gives its fault in error.
struct AssignmentInput {
  std::vector<GivenAssignment> assignments;
  std::string error;
};
AssignmentInput ReadAssignments(std::string_view text);

}  // namespace tova
