#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "settings/settings_lock.h"

namespace tova {

// What a script option works on and writes. utf8: the terminal's character set is UTF-8
// (else values show as ASCII look-alikes). readInput is asked for standard input only by
// `--set -`: the whole of it into the string, 0 or the errno of the failed read (EFBIG for
// more than limit bytes).
struct ScriptRun {
  std::filesystem::path dir;
  bool utf8 = true;
  std::string out;
  std::string err;
  std::chrono::milliseconds lockWait = kSettingsLockWait;  // for another writer of TOVA.CNF
  std::function<int(std::string& text, size_t limit)> readInput = nullptr;
};

}  // namespace tova
