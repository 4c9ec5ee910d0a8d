#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tova {

// One argument written so that a Windows program's start-up code (CommandLineToArgvW and the C
// runtime, which read alike) gives it back unchanged: blanks, quotes and backslashes before a
// quote or at the end included. An argument that needs none of it stays as it is.
std::wstring QuoteArgument(std::wstring_view argument);

// A whole command line: the program's name quoted where it holds a blank (a program name knows
// no escapes, and cannot hold a quote), then the arguments.
std::wstring JoinCommandLine(const std::vector<std::wstring>& words);

}  // namespace tova
