#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "platform/child_process.h"
#include "platform/scoped_env.h"
#include "testkit/temp_dir.h"

namespace tova::test {

// The print server's programs this machine lacks (empty when it has them all).
std::vector<std::string> MissingCupsPrograms();

// A print server of the test's own: its configuration, spool, logs and socket live in a
// temporary directory, and while it lives the clients this process starts talk to it alone
// (no user or system setting leaks in). Nothing outside the directory is touched.
class PrivateCups {
 public:
  PrivateCups();
  ~PrivateCups();  // stops the server and waits for its end
  PrivateCups(const PrivateCups&) = delete;
  PrivateCups& operator=(const PrivateCups&) = delete;

  // Starts the server and waits until it answers. Returns why it did not, or nothing.
  std::optional<std::string> Start();

  ChildResult Admin(std::vector<std::string> args);  // lpadmin with these arguments
  // A queue on a printer's raw port at 127.0.0.1: a raw queue passes every job as it is; a
  // driver queue, like most real printers, takes only jobs marked raw (then unchanged).
  ChildResult AddRawQueue(const std::string& name, int port);
  ChildResult AddDriverQueue(const std::string& name, int port);
  ChildResult Run(const std::string& program, std::vector<std::string> args);

  // Waits until the queue holds no job that is not finished.
  bool WaitUntilIdle(const std::string& queue, std::chrono::milliseconds limit);

  std::string ErrorLog() const;

 private:
  int SpawnServer();
  bool Answers();
  void Stop();

  TempDir dir_;
  ScopedEnv env_;
  pid_t pid_ = -1;
};

// A printer's raw port on 127.0.0.1: whatever one connection sends, to its end.
class RawPort {
 public:
  RawPort();
  ~RawPort();
  RawPort(const RawPort&) = delete;
  RawPort& operator=(const RawPort&) = delete;

  int port() const { return port_; }
  // Takes the first connection and reads it until the sender closes; nothing if the time
  // runs out first.
  std::optional<std::string> Receive(std::chrono::milliseconds limit);

 private:
  int listener_ = -1;
  int port_ = 0;
};

}  // namespace tova::test
