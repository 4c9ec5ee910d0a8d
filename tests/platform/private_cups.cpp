/*
 * Runs a private cupsd for tests and plays the printer behind it. The constructor lays out the
 * directory and points the CUPS clients at its socket through the environment; Start then writes
 * the configuration, spawns the server and polls it until lpstat gets an answer. A job sent to a
 * queue travels through that server to a RawPort, whose Receive returns the bytes. pid_ ties
 * starting to stopping: it holds the child still to be reaped, or -1 when there is none.
 */
#include "platform/private_cups.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "posix/spawn.h"
#include "posix/unique_fd.h"
#include "posix/wait_exit.h"
#include "support/wait.h"

namespace tova::test {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;
using std::chrono::steady_clock;

constexpr const char* kCupsd = "/usr/sbin/cupsd";
constexpr const char* kLpadmin = "/usr/sbin/lpadmin";
constexpr const char* kLpstat = "/usr/bin/lpstat";
constexpr const char* kPrograms[] = {
    kCupsd,
    kLpadmin,
    kLpstat,
    "/usr/bin/lp",
    "/usr/sbin/cupsreject",
    "/usr/lib/cups/backend/socket",    // the raw port's backend
    "/usr/lib/cups/filter/gziptoany",  // the driver queue's pass-through filter
};

// The server's own files, each under the test's directory.
std::string FilesConf(const fs::path& d) {
  const std::string dir = d.string();
  // The directories named here must match the ones the constructor creates, and ErrorLog reads
  // error_log from this same place.
  return "ServerRoot " + dir + "\nRequestRoot " + dir + "/spool\nTempDir " + dir +
         "/tmp\nCacheDir " + dir + "/cache\nStateDir " + dir + "/state\nAccessLog " + dir +
         "/log/access_log\nErrorLog " + dir + "/log/error_log\nPageLog " + dir +
         "/log/page_log\nPrintcap " + dir + "/printcap\nSystemGroup root\n";
}

// Reachable through its socket only, asking nobody for a password.
std::string ServerConf(const fs::path& socket) {
  // An absolute path after Listen gives a Unix socket and no TCP port, so servers running side by
  // side do not compete for one. The location rules admit the request and the policy admits the
  // operation in it, which is what lets lpadmin add queues without a login.
  return "Listen " + socket.string() +
         "\nBrowsing No\nWebInterface No\nDefaultAuthType None\nLogLevel warn\n"
         "<Location />\n  Order allow,deny\n  Allow localhost\n</Location>\n"
         "<Policy default>\n  <Limit All>\n    Order deny,allow\n    Allow all\n  </Limit>\n"
         "</Policy>\n";
}

// The smallest driver: raw jobs only, passed through untouched.
constexpr const char* kRawOnlyPpd =
    "*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n"
    "*LanguageVersion: English\n*LanguageEncoding: ISOLatin1\n*PCFileName: \"RAWONLY.PPD\"\n"
    "*Manufacturer: \"Test\"\n*Product: \"(Raw Port)\"\n*ModelName: \"Raw Port\"\n"
    "*ShortNickName: \"Raw Port\"\n*NickName: \"Raw Port\"\n"
    "*cupsFilter: \"application/vnd.cups-raw 0 gziptoany\"\n"
    "*cupsSNMPSupplies: False\n";  // no ink levels to ask for: no wait for an answer

std::string PortUri(int port) {
  return "socket://127.0.0.1:" + std::to_string(port);
}

// Returns nothing on a timeout or a read error, and drops what had been read by then. A sender
// that closes without a byte gives an empty string instead.
std::optional<std::string> ReadUntilClosed(int fd, steady_clock::time_point deadline) {
  std::string got;
  for (;;) {
    // Measured anew on each turn, so a sender that trickles its bytes cannot stretch the limit.
    const auto left = std::chrono::duration_cast<milliseconds>(deadline - steady_clock::now());
    pollfd p{fd, POLLIN, 0};
    // The test for time left comes first because poll takes a negative timeout as no timeout. Less
    // than a millisecond rounds down to 0 and counts as over.
    if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0)
      return std::nullopt;
    char buffer[4096];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) return got;
    if (n < 0) return std::nullopt;
    got.append(buffer, static_cast<size_t>(n));
  }
}

}  // namespace

std::vector<std::string> MissingCupsPrograms() {
  std::vector<std::string> missing;
  for (const char* p : kPrograms)
    if (::access(p, X_OK) != 0) missing.emplace_back(p);
  return missing;
}

PrivateCups::PrivateCups() {
  // The server hands jobs to helpers that run as another user: they must get in.
  fs::permissions(dir_.path(), fs::perms::owner_all | fs::perms::group_read |
                                   fs::perms::group_exec | fs::perms::others_read |
                                   fs::perms::others_exec);
  for (const char* sub : {"spool", "tmp", "cache", "state", "log"})
    fs::create_directory(dir_ / sub);
  // CUPS clients take a value that begins with a slash as a socket path. It must be the path that
  // Start puts after Listen.
  env_.Set("CUPS_SERVER", (dir_ / "cups.sock").string());
  env_.Set("CUPS_SERVERROOT", dir_.path().string());
  env_.Set("HOME", dir_.path().string());
  // Either variable would give the clients a default printer that this server need not have.
  env_.Unset("LPDEST");
  env_.Unset("PRINTER");
}

// The body runs before env_ and dir_ are destroyed, so the server has ended while its directory is
// still there.
PrivateCups::~PrivateCups() {
  Stop();
}

std::optional<std::string> PrivateCups::Start() {
  const fs::path socket = dir_ / "cups.sock";
  // A Unix socket address on Linux has room for 108 bytes, the closing zero included; 100 stays
  // below that.
  if (socket.string().size() > 100) return "socket path too long: " + socket.string();
  WriteFile(dir_ / "cups-files.conf", FilesConf(dir_.path()));
  WriteFile(dir_ / "cupsd.conf", ServerConf(socket));
  if (const int error = SpawnServer(); error != 0)
    return std::string("cupsd did not start: ") + std::strerror(error);
  bool ended = false;
  const bool ready = WaitUntil(
      [&] {
        int status;
        // waitpid gives 0 while the child runs and its pid once it has ended. A server that dies
        // early thus ends the wait at once, without another lpstat.
        ended = ::waitpid(pid_, &status, WNOHANG) == pid_;
        return ended || Answers();
      },
      milliseconds(15000), milliseconds(10));
  // The child is already reaped and its number may be given to another process, so Stop must not
  // signal it. After a mere timeout pid_ stays, and Stop still ends the server.
  if (ended) pid_ = -1;
  if (ended || !ready) return "cupsd is not answering:\n" + ErrorLog();
  return std::nullopt;
}

// In the foreground, so that it stays our child and can be waited for.
int PrivateCups::SpawnServer() {
  const fs::path out = dir_ / "log" / "cupsd.out";
  const posix::UniqueFd log(::open(out.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
  // An errno value, like the result of Spawn below: Start turns either into text with strerror.
  if (!log) return errno;
  const std::vector<std::string> argv = {kCupsd, "-f",
                                         "-c",   (dir_ / "cupsd.conf").string(),
                                         "-s",   (dir_ / "cups-files.conf").string()};
  const int error = posix::Spawn(argv, {.out = log.get(), .err = log.get()}, {}, pid_);
  if (error != 0) pid_ = -1;
  return error;
}

bool PrivateCups::Answers() {
  // Goes by the text: "scheduler is not running" does not contain the words looked for.
  return Run(kLpstat, {"-r"}).output.find("scheduler is running") != std::string::npos;
}

void PrivateCups::Stop() {
  if (pid_ < 0) return;
  ::kill(pid_, SIGTERM);
  int status;
  // A successful waitpid also reaps the child. SIGKILL cannot be caught or ignored, so the
  // blocking wait after it is for a process that is bound to end.
  if (!WaitUntil([&] { return ::waitpid(pid_, &status, WNOHANG) == pid_; }, milliseconds(10000),
                 milliseconds(10))) {
    ::kill(pid_, SIGKILL);
    posix::WaitExit(pid_);
  }
  pid_ = -1;
}

ChildResult PrivateCups::Run(const std::string& program, std::vector<std::string> args) {
  // The program is its own argument 0: {"-r"} for lpstat becomes {"/usr/bin/lpstat", "-r"}.
  args.insert(args.begin(), program);
  return RunChild(args, "", ChildOutput::kBoth);
}

ChildResult PrivateCups::Admin(std::vector<std::string> args) {
  return Run(kLpadmin, std::move(args));
}

ChildResult PrivateCups::AddRawQueue(const std::string& name, int port) {
  // The -E must follow -p, where it enables the queue and lets it accept jobs; ahead of -p it
  // would ask for encryption.
  return Admin({"-p", name, "-E", "-v", PortUri(port), "-m", "raw"});
}

ChildResult PrivateCups::AddDriverQueue(const std::string& name, int port) {
  // Named after the queue, so that queues of different names do not share a file.
  const fs::path ppd = dir_ / (name + ".ppd");
  WriteFile(ppd, kRawOnlyPpd);
  return Admin({"-p", name, "-E", "-v", PortUri(port), "-P", ppd.string()});
}

bool PrivateCups::WaitUntilIdle(const std::string& queue, milliseconds limit) {
  return WaitUntil(
      [&] {
        const ChildResult r = Run(kLpstat, {"-o", queue});
        // An lpstat that failed may have printed nothing either, so empty output counts only with
        // success. A queue that has not yet been given a job is idle too: submit first, then wait.
        return r.ok() && r.output.empty();
      },
      limit, milliseconds(10));
}

std::string PrivateCups::ErrorLog() const {
  return ReadFile(dir_ / "log" / "error_log") + ReadFile(dir_ / "log" / "cupsd.out");
}

RawPort::RawPort() {
  listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = 0;  // any free port
  socklen_t length = sizeof addr;
  // The tests run in order and stop at the first failure. getsockname comes last and overwrites
  // the 0 in addr with the port the kernel chose at bind.
  if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(listener_, 4) != 0 ||
      ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &length) != 0)
    throw std::runtime_error("cannot listen on 127.0.0.1");
  port_ = ntohs(addr.sin_port);
}

RawPort::~RawPort() {
  if (listener_ >= 0) ::close(listener_);
}

std::optional<std::string> RawPort::Receive(milliseconds limit) {
  // One deadline covers both waits: with a limit of 5000 ms and a connection after 2000, some 3000
  // are left for reading.
  const auto deadline = steady_clock::now() + limit;
  pollfd p{listener_, POLLIN, 0};
  if (::poll(&p, 1, static_cast<int>(limit.count())) <= 0) return std::nullopt;
  // The kernel completes connections from listen on, so a sender may connect before Receive is
  // called and wait in the queue.
  const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
  if (connection < 0) return std::nullopt;
  std::optional<std::string> got = ReadUntilClosed(connection, deadline);
  ::close(connection);
  return got;
}

}  // namespace tova::test
