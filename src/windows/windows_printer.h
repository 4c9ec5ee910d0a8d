#pragma once

#include <memory>
#include <string>

#include "session/services.h"

namespace tova {

// A printer of the Windows spooler, the default one where no name is given: the bytes go as
// one RAW job, so that they reach the printer unchanged (the graphic bytes of code page 437
// included). Success means the spooler took the job, not that it is printed.
class SpoolerPrinter : public Printer {
 public:
  explicit SpoolerPrinter(std::wstring name = {}) : name_(std::move(name)) {}
  Status Send(std::string_view bytes) override;

 private:
  std::wstring name_;
};

// A device (LPT1, PRN, COM1, a share's \\server\printer opened as a file) or a file that
// receives the bytes as they stand: a file is appended to, so that listings pile up like a
// spool; a device must be there.
class DevicePrinter : public Printer {
 public:
  explicit DevicePrinter(std::wstring path) : path_(std::move(path)) {}
  Status Send(std::string_view bytes) override;

 private:
  std::wstring path_;
};

// Where TOVA_PRINTER sends the listing: nothing or empty is the default printer; the name of
// a printer the spooler knows is that printer; anything else is a device or a file.
std::unique_ptr<Printer> MakePrinter(const wchar_t* tovaPrinter);

}  // namespace tova
