/*
 * Translates between errno values and the program's failure codes by searching one table in either
 * direction, and wraps the result in a Status.
 */
#include "platform/posix_errors.h"

#include <cerrno>

#include "status/error_code.h"

namespace tova {
namespace {

struct ErrnoCode {
  int errnoValue;
  err::Code code;
};
// Every errno the program tells apart. EWOULDBLOCK and ENOTSUP are other names of EAGAIN and
// EOPNOTSUPP on Linux, and values of their own elsewhere.
constexpr ErrnoCode kCodes[] = {
    {EPERM, err::kNotPermitted},
    {ENOENT, err::kNoEntry},
    {EINTR, err::kInterrupted},
    {EIO, err::kDeviceError},
    {ENXIO, err::kNoDeviceAddress},
    {EBADF, err::kBadHandle},
    {EAGAIN, err::kWouldBlock},
    {EWOULDBLOCK, err::kWouldBlock},
    {ENOMEM, err::kOutOfMemory},
    {EACCES, err::kAccessDenied},
    {EBUSY, err::kBusy},
    {EEXIST, err::kExists},
    {ENODEV, err::kNoDevice},
    {ENOTDIR, err::kNotADirectory},
    {EISDIR, err::kIsADirectory},
    {EINVAL, err::kInvalid},
    {ENFILE, err::kTooManyOpenInSystem},
    {EMFILE, err::kTooManyOpen},
    {ETXTBSY, err::kFileBusy},
    {EFBIG, err::kFileTooLarge},
    {ENOSPC, err::kDiskFull},
    {EROFS, err::kReadOnlyDisk},
    {EMLINK, err::kTooManyLinks},
    {EPIPE, err::kBrokenPipe},
    {ENAMETOOLONG, err::kNameTooLong},
    {ENOLCK, err::kNoLocks},
    {ELOOP, err::kLinkLoop},
    {ETIMEDOUT, err::kTimedOut},
    {EDQUOT, err::kQuotaExceeded},
#ifdef ENOMEDIUM
    {ENOMEDIUM, err::kNoMedium},
#endif
};

}  // namespace

int ErrorCodeOf(int errnoValue) {
  // The first match wins, so EAGAIN and EWOULDBLOCK can both be listed even where they are the
  // same number.
  for (const ErrnoCode& c : kCodes)
    if (c.errnoValue == errnoValue) return c.code;
  return errnoValue;
}

Status ErrnoStatus(int errnoValue) {
  // Zero is tested here because ErrorCodeOf would pass it through unchanged.
  return Status(errnoValue != 0 ? ErrorCodeOf(errnoValue) : err::kDeviceError);
}

// Call it straight after the failed call: anything run in between may overwrite errno.
Status ErrnoStatus() {
  return ErrnoStatus(errno);
}

// Where several errno values share a code, the earlier entry is returned: kWouldBlock gives
// EAGAIN. A code not in the table comes back unchanged.
int ErrnoOf(int code) {
  for (const ErrnoCode& c : kCodes)
    if (c.code == code) return c.errnoValue;
  return code;
}

}  // namespace tova
