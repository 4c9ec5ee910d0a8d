#pragma once

#include "session/services.h"

namespace tova {

// A drive's directory as FindFirstFileW lists it, formatted by the program (FormatListing): no
// child process, so no name can change what runs.
class WindowsDirectoryLister : public DirectoryLister {
 public:
  Status List(const std::filesystem::path& dir,
              const std::function<void(std::string_view)>& output) override;
};

}  // namespace tova
