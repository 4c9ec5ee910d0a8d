#pragma once

#include "files/file_system.h"

namespace tova::test {

// The real file system, as the program uses it: for the tests that work on the disk.
FileSystem& Disk();

}  // namespace tova::test
