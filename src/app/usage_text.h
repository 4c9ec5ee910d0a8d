#pragma once

#include <string>
#include <string_view>

namespace tova {

// The ways to call the program, "Usage:" first: what a usage error shows on standard error.
std::string_view UsageText();

// --help: the usage, what the program does, every option, the exit status, the environment.
std::string HelpText();

// --version: the program's version and the version line of the settings file it writes,
// then the copyright and the licence as GNU tools word them.
std::string VersionText();

}  // namespace tova
