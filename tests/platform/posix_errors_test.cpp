#include "platform/posix_errors.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "status/error_code.h"

namespace tova {
namespace {

// Where the system's numbers and the program's could part (another POSIX system), the table
// is what holds them together: each errno the program tells apart reads as its code.
TEST(PosixErrors, EachErrnoTheProgramTellsApartIsItsCode) {
  const std::pair<int, int> cases[] = {
      {ENOENT, err::kNoEntry},       {EACCES, err::kAccessDenied},    {ENOSPC, err::kDiskFull},
      {EDQUOT, err::kQuotaExceeded}, {EWOULDBLOCK, err::kWouldBlock}, {EAGAIN, err::kWouldBlock},
      {ELOOP, err::kLinkLoop},       {ETIMEDOUT, err::kTimedOut},     {ENOMEDIUM, err::kNoMedium},
      {EIO, err::kDeviceError},      {EFBIG, err::kFileTooLarge},
  };
  for (const auto& [error, code] : cases) EXPECT_EQ(ErrorCodeOf(error), code) << error;
  EXPECT_EQ(ErrorCodeOf(EXDEV), EXDEV) << "one without a name passes as it is";
}

TEST(PosixErrors, AFailureThatLeftNoErrnoIsStillAFailure) {
  EXPECT_EQ(ErrnoStatus(0).error, err::kDeviceError);
  errno = ENOSPC;
  EXPECT_EQ(ErrnoStatus().error, err::kDiskFull);
}

}  // namespace
}  // namespace tova
