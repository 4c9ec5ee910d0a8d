#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/child_process.h"
#include "session/services.h"

namespace tova {

// A device or a file that receives the bytes as they stand. An existing regular file is
// appended to, so listings pile up like a spool; a device is written to as it is. A name that
// does not exist becomes a new file, unless it is a dangling link or lies in /dev: there a
// missing name means the printer is not attached, and a file in its place would hide that.
// Opening never waits for a reader (a FIFO nobody reads is "not ready"); writing waits while
// the device takes the bytes, and gives up when it has taken nothing for the stall limit (a
// printer off line or out of paper): the user is told instead of facing a frozen screen.
class FilePrinter : public Printer {
 public:
  static constexpr std::chrono::milliseconds kStallLimit{30000};

  explicit FilePrinter(std::filesystem::path path,
                       std::chrono::milliseconds stallLimit = kStallLimit)
      : path_(std::move(path)), stallLimit_(stallLimit) {}
  Status Send(std::string_view bytes) override;

 private:
  std::filesystem::path path_;
  std::chrono::milliseconds stallLimit_;
};

// The system spooler: `lp -o raw`, the bytes on its standard input, so that they reach the
// printer unchanged (a text filter would refuse the graphic bytes). lp picks the queue itself
// from LPDEST and PRINTER. Success means the spooler took the job, not that it is printed.
class SpoolerPrinter : public Printer {
 public:
  Status Send(std::string_view bytes) override;
};

// The printer the user chose: the device or file named by the value of TOVA_PRINTER, or the
// spooler when that is null or empty.
std::unique_ptr<Printer> MakePrinter(const char* tovaPrinter);

// The short reason shown for a spooler run that failed.
std::string SpoolerFailureReason(const ChildResult& run);

}  // namespace tova
