#include "testkit/disk.h"

#include "platform/posix_file_system.h"

namespace tova::test {

FileSystem& Disk() {
  static PosixFileSystem disk;
  return disk;
}

}  // namespace tova::test
