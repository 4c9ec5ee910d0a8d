#include "windows/temporary_names.h"

#include <windows.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace tova {
namespace {

std::mutex gMutex;
std::vector<std::wstring> gNames;

}  // namespace

void AddTemporaryName(const std::wstring& name) {
  std::lock_guard<std::mutex> lock(gMutex);
  gNames.push_back(name);
}

void ForgetTemporaryName(const std::wstring& name) {
  std::lock_guard<std::mutex> lock(gMutex);
  auto at = std::find(gNames.begin(), gNames.end(), name);
  if (at != gNames.end()) gNames.erase(at);
}

void RemoveOpenTemporaryFiles() {
  std::lock_guard<std::mutex> lock(gMutex);
  // Opened sharing delete: the name goes now, the file with the last handle.
  for (const std::wstring& name : gNames) DeleteFileW(name.c_str());
  gNames.clear();
}

}  // namespace tova
