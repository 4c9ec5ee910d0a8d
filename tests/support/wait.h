#pragma once

#include <chrono>
#include <filesystem>
#include <thread>

namespace tova::test {

// Polls until ready() holds, asking once more when the deadline has passed, so that a slow
// machine is given the whole timeout and never fails for want of a last look. A state that
// lasts only moments is polled more often.
template <class Ready>
bool WaitUntil(Ready ready, std::chrono::milliseconds timeout = std::chrono::seconds(10),
               std::chrono::microseconds poll = std::chrono::milliseconds(20)) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    if (ready()) return true;
    std::this_thread::sleep_for(poll);
  }
  return ready();
}

inline bool WaitForFile(const std::filesystem::path& path,
                        std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
  return WaitUntil([&] { return std::filesystem::exists(path); }, timeout);
}

}  // namespace tova::test
