/*
 * Translates Windows error numbers into the program's own failure codes. LastErrorStatus and
 * LastErrorStatusAt read the calling thread's last error and put it through ErrorCodeOf, so they
 * must run straight after the failed call, before another system call replaces the number.
 * LastErrorStatusAt first looks whether a missing name is really a missing drive.
 */
#include "windows/windows_errors.h"

#include "status/error_code.h"

namespace tova {
namespace {

struct ErrorMapping {
  DWORD windows;
  int code;
};
// What a user is told for each is the program's table's (session/error_reason); here only
// which of its failures a Windows error is.
constexpr ErrorMapping kErrors[] = {
    {ERROR_FILE_NOT_FOUND, err::kNoEntry},
    {ERROR_PATH_NOT_FOUND, err::kNoEntry},
    {ERROR_INVALID_DRIVE, err::kNoDevice},
    {ERROR_BAD_UNIT, err::kNoDevice},
    {ERROR_BAD_NETPATH, err::kNoEntry},
    {ERROR_BAD_NET_NAME, err::kNoEntry},
    {ERROR_DEV_NOT_EXIST, err::kNoDevice},
    {ERROR_NOT_READY, err::kNoMedium},
    {ERROR_NO_MEDIA_IN_DRIVE, err::kNoMedium},
    {ERROR_ACCESS_DENIED, err::kAccessDenied},
    {ERROR_WRITE_PROTECT, err::kReadOnlyDisk},
    {ERROR_SHARING_VIOLATION, err::kWouldBlock},
    {ERROR_LOCK_VIOLATION, err::kWouldBlock},
    {ERROR_FILE_EXISTS, err::kExists},
    {ERROR_ALREADY_EXISTS, err::kExists},
    {ERROR_DISK_FULL, err::kDiskFull},
    {ERROR_HANDLE_DISK_FULL, err::kDiskFull},
    {1295 /* ERROR_DISK_QUOTA_EXCEEDED */, err::kQuotaExceeded},
    {ERROR_FILE_TOO_LARGE, err::kFileTooLarge},
    {ERROR_FILENAME_EXCED_RANGE, err::kNameTooLong},
    {ERROR_BUFFER_OVERFLOW, err::kNameTooLong},
    {ERROR_DIRECTORY, err::kNotADirectory},
    {ERROR_INVALID_NAME, err::kInvalid},
    {ERROR_BAD_PATHNAME, err::kInvalid},
    {ERROR_INVALID_PARAMETER, err::kInvalid},
    {ERROR_INVALID_HANDLE, err::kBadHandle},
    {ERROR_NOT_ENOUGH_MEMORY, err::kOutOfMemory},
    {ERROR_OUTOFMEMORY, err::kOutOfMemory},
    {ERROR_TOO_MANY_OPEN_FILES, err::kTooManyOpen},
    {ERROR_CRC, err::kDeviceError},
    {ERROR_SEEK, err::kDeviceError},
    {ERROR_SECTOR_NOT_FOUND, err::kDeviceError},
    {ERROR_READ_FAULT, err::kDeviceError},
    {ERROR_WRITE_FAULT, err::kDeviceError},
    {ERROR_GEN_FAILURE, err::kDeviceError},
    {ERROR_IO_DEVICE, err::kDeviceError},
    {ERROR_NOT_SAME_DEVICE, err::kInvalid},
    {ERROR_BROKEN_PIPE, err::kBrokenPipe},
    {ERROR_NO_DATA, err::kBrokenPipe},
    {ERROR_SEM_TIMEOUT, err::kTimedOut},
    {ERROR_TIMEOUT, err::kTimedOut},
    {ERROR_PRINTER_NOT_FOUND, err::kNoDevice},
    {ERROR_INVALID_PRINTER_NAME, err::kNoDevice},
    {ERROR_NOT_SUPPORTED, err::kInvalid},
    {ERROR_CANT_RESOLVE_FILENAME, err::kLinkLoop},
};

}  // namespace

// The table is searched before the range check, so a listed number such as 2
// (ERROR_FILE_NOT_FOUND) gets its mapped code however small it is.
int ErrorCodeOf(DWORD windowsError) {
  for (const ErrorMapping& m : kErrors)
    if (m.windows == windowsError) return m.code;
  // A number of the program's own range would read as one of its codes, with the wrong words.
  constexpr DWORD kLastProgramCode = err::kNoMedium;
  // 0 lands here too, so a last error of ERROR_SUCCESS becomes kDeviceError.
  if (windowsError <= kLastProgramCode) return err::kDeviceError;
  return static_cast<int>(windowsError);
}

Status LastErrorStatus() {
  return Status(ErrorCodeOf(GetLastError()));
}

Status LastErrorStatusAt(const std::filesystem::path& path) {
  // Saved first, because the path and drive calls below can change the last error.
  const DWORD error = GetLastError();
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) {
    // absolute() gives a relative path the current drive. For Q:\a\b.txt the root name is Q:, and
    // the backslash added below makes it Q:\, the form GetDriveTypeW takes for a root.
    const std::filesystem::path drive = std::filesystem::absolute(path).root_name();
    if (!drive.empty() && GetDriveTypeW((drive.wstring() + L"\\").c_str()) == DRIVE_NO_ROOT_DIR)
      return Status(err::kNoDevice);
  }
  return Status(ErrorCodeOf(error));
}

}  // namespace tova
