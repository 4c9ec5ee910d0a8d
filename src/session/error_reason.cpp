#include "session/error_reason.h"

#include "status/error_code.h"

namespace tova {
namespace {

// What each of the program's failure codes means: its words, which fit the message box after
// " SETTINGS NOT SAVED - " (19 characters at most), and its result number in the PC numbering
// the data-file screens know. Device trouble (no medium, a device gone) is "drive not ready";
// a device error is the critical error "general failure", which passes through as its own
// number. A code without words reads as "ERROR <code>"; one without a number is 31.
struct ErrorMeaning {
  int code;
  std::string_view words;
  int pcNumber;
};
constexpr int kGeneralFailure = 31;
constexpr ErrorMeaning kMeanings[] = {
    {err::kNotPermitted, "ACCESS DENIED", 5},
    {err::kAccessDenied, "ACCESS DENIED", 5},
    {err::kReadOnlyDisk, "WRITE-PROTECTED", 5},
    {err::kIsADirectory, "NAME IS A DIRECTORY", 5},
    // a program running from the file, a mount point
    {err::kFileBusy, "FILE IS IN USE", 5},
    {err::kBusy, "FILE IS IN USE", 32},  // 32 sharing violation
    {err::kDiskFull, "DISK FULL", kGeneralFailure},
    {err::kQuotaExceeded, "DISK FULL", kGeneralFailure},
    {err::kFileTooLarge, "FILE TOO LARGE", kGeneralFailure},
    {err::kDeviceError, "DEVICE ERROR", 12},
    {err::kNameTooLong, "NAME TOO LONG", 3},
    // a loop of symbolic links, or a file at its most hard links
    {err::kLinkLoop, "TOO MANY LINKS", 3},
    {err::kTooManyLinks, "TOO MANY LINKS", kGeneralFailure},
    {err::kTooManyOpen, "TOO MANY OPEN FILES", 4},
    {err::kTooManyOpenInSystem, "TOO MANY OPEN FILES", 4},
    {err::kOutOfMemory, "OUT OF MEMORY", 8},
    {err::kNoLocks, "NO LOCKS AVAILABLE", kGeneralFailure},
    // 2 file not found; 3 path not found, also where the directory of a missing file is missing
    // (FailureNumber)
    {err::kNoEntry, {}, 2},
    {err::kNotADirectory, {}, 3},
    // 21 drive not ready
    {err::kNoDeviceAddress, {}, 21},
    {err::kNoDevice, {}, 21},
    {err::kNoMedium, {}, 21},
};

const ErrorMeaning* MeaningOf(int code) {
  for (const ErrorMeaning& m : kMeanings)
    if (m.code == code) return &m;
  return nullptr;
}

}  // namespace

std::string ShortErrorReason(int error, std::span<const ErrorReason> specific) {
  for (const ErrorReason& r : specific)
    if (r.error == error) return std::string(r.text);
  if (const ErrorMeaning* m = MeaningOf(error); m && !m->words.empty())
    return std::string(m->words);
  return "ERROR " + std::to_string(error);
}

std::string FailureWords(const Status& failure, std::span<const ErrorReason> specific) {
  if (!failure.reason.empty()) return failure.reason;
  return ShortErrorReason(failure.error, specific);
}

int PcResultNumber(int error) {
  const ErrorMeaning* m = MeaningOf(error);
  return m ? m->pcNumber : kGeneralFailure;
}

}  // namespace tova
