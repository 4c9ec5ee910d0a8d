#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

#include "files/file_system.h"
#include "settings/settings_lock.h"
#include "status/status.h"

namespace tova {

// What a script option works on and writes. utf8: the terminal's character set is UTF-8
// (else values show as ASCII look-alikes). readInput is asked for standard input only by
// `--set -`: the whole of it into the string, or why not (kFileTooLarge for more than limit
// bytes).
struct ScriptRun {
  std::filesystem::path dir;
  bool utf8 = true;
  std::string out;
  std::string err;
  std::chrono::milliseconds lockWait = kSettingsLockWait;  // for another writer of TOVA.CNF
  std::function<Status(std::string& text, size_t limit)> readInput = nullptr;
  FileSystem* files = nullptr;  // where TOVA.CNF is read and written
};

}  // namespace tova
