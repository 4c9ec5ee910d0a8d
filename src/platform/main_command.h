#pragma once

#include <string>
#include <vector>

namespace tova {

// The command F10 starts in the utility's place: the value of TOVA_MAIN split into words at
// blanks, tabs and line ends (no shell, no quoting), or ./TOVA.EXE when it is unset or blank.
std::vector<std::string> MainCommand(const char* tovaMain);

// The files tried for a program: the name itself when it holds a slash, else the name in each
// directory of the search path (an empty entry is the working directory; no path at all is
// /bin:/usr/bin, as the C library has it).
std::vector<std::string> ProgramCandidates(const std::string& name, const char* searchPath);

// Replaces the process by the command, its first word found through ProgramCandidates. Returns
// only when it could not be started, with the reason (an errno). A file the system cannot run
// is reported, never handed to a shell.
int ExecMainCommand(const std::vector<std::string>& command, const char* searchPath);

}  // namespace tova
