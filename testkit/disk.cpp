/*
 * Chooses the platform's file system at compile time and shares one instance, built on first use.
 */
#include "testkit/disk.h"

#if defined(_WIN32)
#include "windows/windows_file_system.h"
#else
#include "platform/posix_file_system.h"
#endif

namespace tova::test {

FileSystem& Disk() {
#if defined(_WIN32)
  static WindowsFileSystem disk;
#else
  static PosixFileSystem disk;
#endif
  return disk;
}

}  // namespace tova::test
