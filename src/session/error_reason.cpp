#include "session/error_reason.h"

#include <cerrno>

namespace tova {
namespace {

// The errors a save, a reset or a copy can meet on this platform. Each fits the message box
// after " SETTINGS NOT SAVED - " (19 characters at most).
constexpr ErrorReason kCommonReasons[] = {
    {EACCES, "ACCESS DENIED"},
    {EPERM, "ACCESS DENIED"},
    {ENOSPC, "DISK FULL"},
    {EDQUOT, "DISK FULL"},
    {EFBIG, "FILE TOO LARGE"},
    {EROFS, "WRITE-PROTECTED"},
    {EIO, "DEVICE ERROR"},
    {EISDIR, "NAME IS A DIRECTORY"},
    {ENAMETOOLONG, "NAME TOO LONG"},
    // a loop of symbolic links, or a file at its most hard links
    {ELOOP, "TOO MANY LINKS"},
    {EMLINK, "TOO MANY LINKS"},
    // a program running from the file, a mount point
    {ETXTBSY, "FILE IS IN USE"},
    {EBUSY, "FILE IS IN USE"},
    {EMFILE, "TOO MANY OPEN FILES"},
    {ENFILE, "TOO MANY OPEN FILES"},
    {ENOMEM, "OUT OF MEMORY"},
    {ENOLCK, "NO LOCKS AVAILABLE"},
};

}  // namespace

std::string ShortErrorReason(int error, std::span<const ErrorReason> specific) {
  for (std::span<const ErrorReason> table :
       {specific, std::span<const ErrorReason>(kCommonReasons)})
    for (const ErrorReason& r : table)
      if (r.error == error) return std::string(r.text);
  return "ERROR " + std::to_string(error);
}

std::string FailureWords(const Status& failure, std::span<const ErrorReason> specific) {
  if (!failure.reason.empty()) return failure.reason;
  return ShortErrorReason(failure.error, specific);
}

}  // namespace tova
