#include "windows/windows_printer.h"

#include <windows.h>
#include <winspool.h>

#include <cwctype>
#include <vector>

#include "windows/windows_errors.h"
#include "windows/windows_open_file.h"

namespace tova {
namespace {

// The spooler's own failures read as on POSIX: the spooler, not the printer, said no.
Status SpoolerFailure() {
  return Status::Because("SPOOLER FAILED", ErrorCodeOf(GetLastError()));
}

struct PrinterHandle {
  HANDLE h = nullptr;
  ~PrinterHandle() {
    if (h) ClosePrinter(h);
  }
};

// The name of the default printer; empty when there is none.
std::wstring DefaultPrinter() {
  DWORD size = 0;
  GetDefaultPrinterW(nullptr, &size);
  if (size == 0) return {};
  std::vector<wchar_t> name(size);
  if (!GetDefaultPrinterW(name.data(), &size)) return {};
  return std::wstring(name.data());
}

// The names Windows keeps for devices in every directory: a missing one is not attached,
// never a file to make.
bool IsDeviceName(const std::wstring& path) {
  std::wstring upper;
  for (wchar_t c : path) upper += static_cast<wchar_t>(std::towupper(c));
  if (!upper.empty() && upper.back() == L':') upper.pop_back();
  if (upper == L"PRN" || upper == L"AUX" || upper == L"NUL") return true;
  return upper.size() == 4 && (upper.starts_with(L"LPT") || upper.starts_with(L"COM")) &&
         upper[3] >= L'1' && upper[3] <= L'9';
}

}  // namespace

Status SpoolerPrinter::Send(std::string_view bytes) {
  std::wstring name = name_.empty() ? DefaultPrinter() : name_;
  if (name.empty()) return Status::Because("NO DEFAULT PRINTER");
  PrinterHandle printer;
  if (!OpenPrinterW(name.data(), &printer.h, nullptr)) return LastErrorStatus();
  DOC_INFO_1W doc{};
  wchar_t docName[] = L"TOVA settings";
  wchar_t raw[] = L"RAW";
  doc.pDocName = docName;
  doc.pDatatype = raw;
  if (StartDocPrinterW(printer.h, 1, reinterpret_cast<BYTE*>(&doc)) == 0) return SpoolerFailure();
  Status sent;
  if (!StartPagePrinter(printer.h)) sent = SpoolerFailure();
  while (sent.ok() && !bytes.empty()) {
    DWORD written = 0;
    if (!WritePrinter(printer.h, const_cast<char*>(bytes.data()), static_cast<DWORD>(bytes.size()),
                      &written) ||
        written == 0) {
      sent = SpoolerFailure();
      break;
    }
    bytes.remove_prefix(written);
  }
  EndPagePrinter(printer.h);
  // A job that did not get all its bytes is taken back rather than printed in part.
  if (!sent.ok()) {
    AbortPrinter(printer.h);
    return sent;
  }
  if (!EndDocPrinter(printer.h)) return SpoolerFailure();
  return Status{};
}

Status DevicePrinter::Send(std::string_view bytes) {
  const DWORD disposition = IsDeviceName(path_) ? OPEN_EXISTING : OPEN_ALWAYS;
  HANDLE h = CreateFileW(path_.c_str(), FILE_APPEND_DATA, FILE_SHARE_READ, nullptr, disposition,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) return LastErrorStatus();
  Status sent = WriteAllTo(h, bytes);
  if (!CloseHandle(h) && sent.ok()) sent = LastErrorStatus();
  return sent;
}

std::unique_ptr<Printer> MakePrinter(const wchar_t* tovaPrinter) {
  if (!tovaPrinter || !*tovaPrinter) return std::make_unique<SpoolerPrinter>();
  std::wstring name(tovaPrinter);
  PrinterHandle known;
  if (!IsDeviceName(name) && OpenPrinterW(name.data(), &known.h, nullptr))
    return std::make_unique<SpoolerPrinter>(name);
  return std::make_unique<DevicePrinter>(name);
}

}  // namespace tova
