#pragma once

#include <windows.h>

#include <filesystem>

#include "status/status.h"

namespace tova {

// The program's failure code (status/error_code.h) for a Windows error code. An error the
// program has no code for keeps its own number (the screens show ERROR and the number), unless
// that number is one of the program's codes: then it is a device error.
int ErrorCodeOf(DWORD windowsError);

// The Status of the call that has just failed, from GetLastError; never one that reads as done.
Status LastErrorStatus();

// The same for a call on a path: a name not found on a drive that is not there at all is no
// such drive (kNoDevice), which the system reports as a missing name or folder.
Status LastErrorStatusAt(const std::filesystem::path& path);

}  // namespace tova
