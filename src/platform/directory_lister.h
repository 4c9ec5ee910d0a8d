#pragma once

#include "session/services.h"

namespace tova {

// The system's `ls -l` of a directory, started without a shell: the directory is one
// argument, so no character in its name can change the command. Standard output and error
// both come back through the callback; the listing is waited for to the end.
class SystemDirectoryLister : public DirectoryLister {
 public:
  Status List(const std::filesystem::path& dir,
              const std::function<void(std::string_view)>& output) override;
};

}  // namespace tova
