#pragma once

#include <filesystem>

namespace tova::bench {

// Times the backup copy of 64 and 256 MiB files in `dir` against cp followed by sync of the
// copy, and against a plain loop of 2048-byte reads and writes with the same flush, in the
// same run; prints the times and the ratios.
void CopySpeed(const std::filesystem::path& dir);

}  // namespace tova::bench
