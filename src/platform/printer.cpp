#include "platform/printer.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/posix_errors.h"
#include "posix/signal_mask.h"
#include "posix/unique_fd.h"
#include "posix/write_all.h"
#include "status/error_code.h"

namespace tova {
namespace {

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
  std::error_code absent, unresolved;
  const std::filesystem::path full = std::filesystem::absolute(path, absent);
  const std::string dir = std::filesystem::weakly_canonical(full, unresolved).parent_path();
  return absent || unresolved || dir == "/dev" || dir.starts_with("/dev/");
}

// A name may become a new file only when nothing at all stands there, not even a link.
bool MayCreate(const std::filesystem::path& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) != 0 && errno == ENOENT && !UnderDev(path);
}

// Opens for writing without waiting for a reader, and without blocking later writes: a
// printer that is off line must not hold the whole program.
Status OpenForPrinting(const std::filesystem::path& path, posix::UniqueFd& fd) {
  const int flags = O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC | O_NONBLOCK;
  fd.Reset(::open(path.c_str(), flags));
  int error = fd ? 0 : errno;  // before MayCreate, which may leave an errno of its own
  if (error == ENOENT && MayCreate(path)) {
    fd.Reset(::open(path.c_str(), flags | O_CREAT | O_EXCL, 0666));
    if (!fd && errno == EEXIST) fd.Reset(::open(path.c_str(), flags));
    error = fd ? 0 : errno;
  }
  return error == 0 ? Status{} : ErrnoStatus(error);
}

// Waits until the device takes more or the time is up. Some printer drivers report "ready"
// to poll and still refuse the write; a short pause then keeps the retries unhurried.
void WaitForRoom(int fd, std::chrono::milliseconds left, bool refusedWhenReady) {
  if (refusedWhenReady) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  pollfd p{fd, POLLOUT, 0};
  ::poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 1000)));
}

// Writes everything, waiting while the device takes nothing, and gives up (kTimedOut) when it
// has taken nothing for the stall limit.
Status WriteToDevice(int fd, std::string_view bytes, std::chrono::milliseconds stallLimit) {
  using Clock = std::chrono::steady_clock;
  Clock::time_point lastProgress = Clock::now();
  bool waited = false;
  for (;;) {
    const size_t before = bytes.size();
    const int error = posix::WriteRest(fd, bytes);
    if (error == 0) return {};
    if (error != EAGAIN && error != EWOULDBLOCK) return ErrnoStatus(error);
    if (bytes.size() != before) {
      lastProgress = Clock::now();
      waited = false;
    }
    const auto left = stallLimit - std::chrono::duration_cast<std::chrono::milliseconds>(
                                       Clock::now() - lastProgress);
    if (left.count() <= 0) return ErrnoStatus(ETIMEDOUT);
    WaitForRoom(fd, left, waited);
    waited = true;
  }
}

}  // namespace

std::string SpoolerFailureReason(const ChildResult& run) {
  if (run.start.error == err::kNoEntry) return "NO PRINT SPOOLER";
  if (!run.start.ok()) return "SPOOLER WON'T START";
  if (run.exitStatus < 0 || (run.exitStatus == 0 && !run.inputTaken)) return "SPOOLER FAILED";
  for (const SpoolerReason& r : kSpoolerReasons)
    if (run.output.find(r.says) != std::string::npos) return std::string(r.text);
  return "SPOOLER ERROR " + std::to_string(run.exitStatus);
}

Status FilePrinter::Send(std::string_view bytes) {
  posix::SigpipeBlock quiet;  // a FIFO whose reader leaves
  posix::UniqueFd fd;
  if (Status opened = OpenForPrinting(path_, fd); !opened.ok()) return opened;
  if (Status written = WriteToDevice(fd.get(), bytes, stallLimit_); !written.ok()) return written;
  const int closed = fd.Close();
  return closed == 0 ? Status{} : ErrnoStatus(closed);
}

Status SpoolerPrinter::Send(std::string_view bytes) {
  // lp's messages are matched in its own words, so it must speak them untranslated.
  const ChildResult run =
      RunChild({"lp", "-o", "raw"}, bytes, ChildOutput::kErrorsOnly, {"LC_ALL=C"});
  if (run.ok()) return Status{};
  return Status::Because(SpoolerFailureReason(run), run.start.error);
}

std::unique_ptr<Printer> MakePrinter(const char* tovaPrinter) {
  if (tovaPrinter && *tovaPrinter) return std::make_unique<FilePrinter>(tovaPrinter);
  return std::make_unique<SpoolerPrinter>();
}

}  // namespace tova
