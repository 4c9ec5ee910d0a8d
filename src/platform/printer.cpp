#include "platform/printer.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>

#include "platform/sigpipe_block.h"
#include "session/error_reason.h"

namespace tova {
namespace {

// What an error means when the name is a printer. Kept short: the message box has room for 21
// characters of reason.
constexpr ErrorReason kPrinterReasons[] = {
    {ENOENT, "PRINTER NOT FOUND"}, {ENOTDIR, "PRINTER NOT FOUND"}, {ELOOP, "PRINTER NOT FOUND"},
    {ENXIO, "PRINTER NOT READY"},  {ENODEV, "PRINTER NOT READY"},  {EPIPE, "PRINTER NOT READY"},
    {EBUSY, "PRINTER BUSY"},
};

// What lp says (in the C locale) on its standard error for the failures a user can mend.
struct SpoolerReason {
  std::string_view says;
  std::string_view text;
};
constexpr SpoolerReason kSpoolerReasons[] = {
    {"No default destination", "NO DEFAULT PRINTER"},
    {"does not exist", "NO SUCH PRINTER"},
    {"not accepting jobs", "PRINTER REFUSES JOBS"},
};

bool UnderDev(const std::filesystem::path& path) {
  std::error_code ec;
  const std::filesystem::path dir =
      std::filesystem::weakly_canonical(std::filesystem::absolute(path, ec), ec).parent_path();
  const std::string text = dir.string();
  return ec || text == "/dev" || text.starts_with("/dev/");
}

// A name may become a new file only when nothing at all stands there, not even a link.
bool MayCreate(const std::filesystem::path& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) != 0 && errno == ENOENT && !UnderDev(path);
}

// Opens for writing without waiting for a reader; the descriptor then blocks as usual.
// Returns the descriptor, or -1 with the reason in error.
int OpenForPrinting(const std::filesystem::path& path, int& error) {
  const int flags = O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC | O_NONBLOCK;
  int fd = ::open(path.c_str(), flags);
  error = fd < 0 ? errno : 0;
  if (fd < 0 && error == ENOENT && MayCreate(path)) {
    fd = ::open(path.c_str(), flags | O_CREAT | O_EXCL, 0666);
    if (fd < 0 && errno == EEXIST) fd = ::open(path.c_str(), flags);
    error = fd < 0 ? errno : 0;
  }
  if (fd >= 0) ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// Writes everything, going on after short writes and interruptions. Returns 0 or an errno.
int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return EIO;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return 0;
}

}  // namespace

std::string PrinterErrorReason(int error) {
  return ShortErrorReason(error, kPrinterReasons);
}

std::string SpoolerFailureReason(const ChildResult& run) {
  if (run.startError == ENOENT) return "NO PRINT SPOOLER";
  if (run.startError != 0) return "SPOOLER WON'T START";
  if (run.exitStatus < 0 || (run.exitStatus == 0 && !run.inputTaken)) return "SPOOLER FAILED";
  for (const SpoolerReason& r : kSpoolerReasons)
    if (run.output.find(r.says) != std::string::npos) return std::string(r.text);
  return "SPOOLER ERROR " + std::to_string(run.exitStatus);
}

std::optional<std::string> FilePrinter::Print(std::string_view bytes) {
  SigpipeBlock quiet;  // a FIFO whose reader leaves
  int error = 0;
  const int fd = OpenForPrinting(path_, error);
  if (fd < 0) return PrinterErrorReason(error);
  error = WriteAll(fd, bytes);
  if (::close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
  if (error != 0) return PrinterErrorReason(error);
  return std::nullopt;
}

std::optional<std::string> SpoolerPrinter::Print(std::string_view bytes) {
  // lp's messages are matched in its own words, so it must speak them untranslated.
  const ChildResult run =
      RunChild({"lp", "-o", "raw"}, bytes, ChildOutput::kErrorsOnly, {"LC_ALL=C"});
  if (run.ok()) return std::nullopt;
  return SpoolerFailureReason(run);
}

std::unique_ptr<Printer> MakePrinter(const char* tovaPrinter) {
  if (tovaPrinter && *tovaPrinter) return std::make_unique<FilePrinter>(tovaPrinter);
  return std::make_unique<SpoolerPrinter>();
}

}  // namespace tova
