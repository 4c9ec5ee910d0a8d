#include "session/error_reason.h"

#include <cerrno>

namespace tova {
namespace {

constexpr ErrorReason kCommonReasons[] = {
    {EACCES, "ACCESS DENIED"}, {EPERM, "ACCESS DENIED"},        {ENOSPC, "DISK FULL"},
    {EDQUOT, "DISK FULL"},     {EFBIG, "FILE TOO LARGE"},       {EROFS, "WRITE-PROTECTED"},
    {EIO, "DEVICE ERROR"},     {EISDIR, "NAME IS A DIRECTORY"}, {ENAMETOOLONG, "NAME TOO LONG"},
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
