#pragma once

#include "status/status.h"

namespace tova {

// The program's failure code (status/error_code.h) for an errno value; one it has no name for
// passes through as it is.
int ErrorCodeOf(int errnoValue);

// A Status of the errno given, or of the one the call that has just failed left: a device
// error should it have left none, so that a failure never reads as done.
Status ErrnoStatus(int errnoValue);
Status ErrnoStatus();

// The errno value for one of the program's failure codes: the other way round.
int ErrnoOf(int code);

}  // namespace tova
