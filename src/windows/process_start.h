#pragma once

#include <string>
#include <vector>

#include "status/status.h"

namespace tova {

// The command F10 starts: TOVA_MAIN read as a Windows command line (so that a path with blanks
// is written in quotes), or TOVA.EXE when it is unset or blank.
std::vector<std::wstring> MainCommandOf(const wchar_t* tovaMain);

// Starts the command as Windows finds programs (the program's own folder, the working folder,
// the system's, then PATH), never through cmd.exe, except a .bat or .cmd file, which only
// cmd.exe can run. The console and the standard streams are the child's until it ends; Ctrl-C
// and Ctrl-Break are the child's too. Its exit code comes back in exitCode.
Status StartAndWait(const std::vector<std::wstring>& command, unsigned long& exitCode);

}  // namespace tova
