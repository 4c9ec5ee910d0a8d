#pragma once

namespace tova::err {

// The failures the program tells apart, as Status::error holds them. Each platform turns its
// own error codes into these where the call fails (on POSIX, platform/posix_errors); one table
// gives each its words and its PC result number (session/error_reason). The numbers are the
// ones Linux gives the same errors, so that a code the program has no words for reads as
// "ERROR <the system's number>", and a platform passes such a code through unchanged.
enum Code : int {
  kNone = 0,
  kNotPermitted = 1,     // the operation is not allowed to this user at all
  kNoEntry = 2,          // no file or directory by that name
  kInterrupted = 4,      // a signal came first
  kDeviceError = 5,      // the disk or device failed
  kNoDeviceAddress = 6,  // a device without a unit behind it (not attached)
  kBadHandle = 9,        // nothing open, or open the wrong way
  kWouldBlock = 11,      // taken by someone else; trying again later may succeed
  kOutOfMemory = 12,
  kAccessDenied = 13,   // the permissions refuse it
  kBusy = 16,           // in use by the system (a mount point)
  kExists = 17,         // a file by that name is there already
  kNoDevice = 19,       // the device is gone
  kNotADirectory = 20,  // a part of the path is not a directory
  kIsADirectory = 21,
  kInvalid = 22,  // not something this operation takes (a name that is no file)
  kTooManyOpenInSystem = 23,
  kTooManyOpen = 24,
  kFileBusy = 26,      // a program runs from the file
  kFileTooLarge = 27,  // past the file size limit
  kDiskFull = 28,
  kReadOnlyDisk = 30,
  kTooManyLinks = 31,  // a file at its most hard links
  kBrokenPipe = 32,    // the reader went away
  kNameTooLong = 36,
  kNoLocks = 37,         // the system has no lock left to give
  kLinkLoop = 40,        // a loop of symbolic links, or too many of them
  kTimedOut = 110,       // it took nothing for too long
  kQuotaExceeded = 122,  // the user's share of the disk is used up
  kNoMedium = 123,       // a drive without a disk in it
};

}  // namespace tova::err
