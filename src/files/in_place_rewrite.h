#pragma once

#include <functional>
#include <string_view>

#include "files/file_system.h"
#include "status/status.h"

namespace tova {

// What makes a rewrite last, such as its flush to the disk; a failure of it puts the old bytes
// back as a failed write does.
using SettleRewrite = std::function<Status(OpenFile& file)>;

// Puts content in place of what the file (open for reading and writing) holds, keeping
// its inode, so its other names, owner and permissions stay what they were. A failure it
// reports (a full disk, the file size limit, an error of the device) leaves the old bytes and
// length as they were, and carries the first error. Where the content grows, the part beyond
// the old end is written first; then the old bytes are overwritten in one write; where it
// shrinks, the rest of the old file is cut off last. A kill in between leaves the new or the old
// content followed by a tail, which a reader that stops after as many lines as the new
// content has (as the settings loader does) never sees: the only moment a kill leaves neither
// is inside that one write. An old file with fewer lines than that first gets the line end
// its last line lacks, in one byte, or is written over whole in one write, its room found
// first. Then settle runs, where given.
Status RewriteInPlace(OpenFile& file, std::string_view content, const SettleRewrite& settle = {});

}  // namespace tova
