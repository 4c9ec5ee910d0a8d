#include "platform/printer.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "posix/sigpipe_block.h"
#include "posix/unique_fd.h"
#include "posix/write_all.h"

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
// printer that is off line must not hold the whole program. Returns the descriptor, or none
// with the reason in error.
posix::UniqueFd OpenForPrinting(const std::filesystem::path& path, int& error) {
  const int flags = O_WRONLY | O_APPEND | O_NOCTTY | O_CLOEXEC | O_NONBLOCK;
  int fd = ::open(path.c_str(), flags);
  error = fd < 0 ? errno : 0;
  if (fd < 0 && error == ENOENT && MayCreate(path)) {
    fd = ::open(path.c_str(), flags | O_CREAT | O_EXCL, 0666);
    if (fd < 0 && errno == EEXIST) fd = ::open(path.c_str(), flags);
    error = fd < 0 ? errno : 0;
  }
  return posix::UniqueFd(fd);
}

// Waits until the device takes more or the time is up. Some printer drivers report "ready"
// to poll and still refuse the write; a short pause then keeps the retries unhurried.
void WaitForRoom(int fd, std::chrono::milliseconds left, bool refusedWhenReady) {
  if (refusedWhenReady) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  pollfd p{fd, POLLOUT, 0};
  ::poll(&p, 1, static_cast<int>(std::min<long long>(left.count(), 1000)));
}

// Writes everything, waiting while the device takes nothing, and gives up with ETIMEDOUT when
// it has taken nothing for the stall limit. Returns 0 or an errno.
int WriteToDevice(int fd, std::string_view bytes, std::chrono::milliseconds stallLimit) {
  using Clock = std::chrono::steady_clock;
  Clock::time_point lastProgress = Clock::now();
  bool waited = false;
  for (;;) {
    const size_t before = bytes.size();
    const int error = posix::WriteRest(fd, bytes);
    if (error != EAGAIN && error != EWOULDBLOCK) return error;
    if (bytes.size() != before) {
      lastProgress = Clock::now();
      waited = false;
    }
    const auto left = stallLimit - std::chrono::duration_cast<std::chrono::milliseconds>(
                                       Clock::now() - lastProgress);
    if (left.count() <= 0) return ETIMEDOUT;
    WaitForRoom(fd, left, waited);
    waited = true;
  }
}

}  // namespace

std::string SpoolerFailureReason(const ChildResult& run) {
  if (run.startError == ENOENT) return "NO PRINT SPOOLER";
  if (run.startError != 0) return "SPOOLER WON'T START";
  if (run.exitStatus < 0 || (run.exitStatus == 0 && !run.inputTaken)) return "SPOOLER FAILED";
  for (const SpoolerReason& r : kSpoolerReasons)
    if (run.output.find(r.says) != std::string::npos) return std::string(r.text);
  return "SPOOLER ERROR " + std::to_string(run.exitStatus);
}

Status FilePrinter::Send(std::string_view bytes) {
  posix::SigpipeBlock quiet;  // a FIFO whose reader leaves
  int error = 0;
  posix::UniqueFd fd = OpenForPrinting(path_, error);
  if (!fd) return Status{error};
  if ((error = WriteToDevice(fd.get(), bytes, stallLimit_)) != 0) return Status{error};
  if ((error = fd.Close()) != 0) return Status{error};
  return Status{};
}

Status SpoolerPrinter::Send(std::string_view bytes) {
  // lp's messages are matched in its own words, so it must speak them untranslated.
  const ChildResult run =
      RunChild({"lp", "-o", "raw"}, bytes, ChildOutput::kErrorsOnly, {"LC_ALL=C"});
  if (run.ok()) return Status{};
  return Status::Because(SpoolerFailureReason(run), run.startError);
}

std::unique_ptr<Printer> MakePrinter(const char* tovaPrinter) {
  if (tovaPrinter && *tovaPrinter) return std::make_unique<FilePrinter>(tovaPrinter);
  return std::make_unique<SpoolerPrinter>();
}

}  // namespace tova
