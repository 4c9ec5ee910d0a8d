#include "files/in_place_rewrite.h"

#include <algorithm>
#include <string>

namespace tova {
namespace {

// Reads up to out.size() bytes from the start; out ends where the file does.
Status ReadStart(OpenFile& file, std::string& out) {
  size_t got = 0;
  while (got < out.size()) {
    size_t n = 0;
    if (Status read = file.ReadAt(got, std::span(out).subspan(got), n); !read.ok()) return read;
    if (n == 0) break;
    got += n;
  }
  out.resize(got);
  return {};
}

// The old bytes go back where they were, and the file back to its old length: both need no
// room that the old file did not already have. The first failure is the one reported.
Status PutBack(OpenFile& file, std::string_view old, Status failure) {
  file.WriteAt(0, old);
  file.Truncate(old.size());
  return failure;
}

size_t LineEnds(std::string_view text) {
  return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Growing a file whose old lines a reader of the new content's lines would read beyond: it
// would take the new bytes past the old end for lines of the old content. Where only the last
// old line lacks its end, one byte (a kill leaves it written or not) gives it one, which the
// overwrite then covers, and the usual order holds; otherwise the whole content goes in one
// write, its room reserved first (OpenFile::Reserve: the size limit, then the blocks). How far
// the overwrite reaches; covered is 0 for the latter.
Status PrepareGrowth(OpenFile& file, std::string_view old, std::string_view content,
                     size_t& covered) {
  const size_t needed = LineEnds(content);
  const size_t have = LineEnds(old);
  covered = old.size();
  if (have >= needed) return {};
  if (!old.empty() && old.back() != '\n' && have + 1 >= needed) {
    covered = old.size() + 1;
    return file.WriteAt(old.size(), "\n");
  }
  covered = 0;
  return file.Reserve(old.size(), content.size() - old.size());
}

Status Rewrite(OpenFile& file, std::string_view old, std::string_view content) {
  size_t overlap = std::min(old.size(), content.size());
  if (content.size() > overlap) {
    if (Status prepared = PrepareGrowth(file, old, content, overlap); !prepared.ok())
      return PutBack(file, old, std::move(prepared));
    // The room beyond the old end is taken first, so that a full disk or the size limit is met
    // before an old byte is touched.
    if (overlap > 0 && content.size() > overlap) {
      Status grown = file.WriteAt(overlap, content.substr(overlap));
      if (!grown.ok()) return PutBack(file, old, std::move(grown));
    }
  }
  if (overlap == 0) overlap = content.size();  // all at once
  if (Status over = file.WriteAt(0, content.substr(0, overlap)); !over.ok())
    return PutBack(file, old, std::move(over));
  if (content.size() < old.size()) {
    if (Status cut = file.Truncate(content.size()); !cut.ok())
      return PutBack(file, old, std::move(cut));
  }
  return {};
}

}  // namespace

Status RewriteInPlace(OpenFile& file, std::string_view content, const SettleRewrite& settle) {
  FileInfo info;
  if (Status known = file.Info(info); !known.ok()) return known;
  // The whole old file is kept to be put back; a file shorter than it was a moment ago is as
  // long as what could be read.
  std::string old(static_cast<size_t>(info.size), '\0');
  if (Status read = ReadStart(file, old); !read.ok()) return read;
  if (Status rewritten = Rewrite(file, old, content); !rewritten.ok()) return rewritten;
  if (!settle) return {};
  Status settled = settle(file);
  if (settled.ok()) return settled;
  // A flush that failed: the new bytes may never reach the disk, so the old ones go back,
  // and a failure that says "not saved" is true of what the file holds.
  PutBack(file, old, settled);
  settle(file);
  return settled;
}

}  // namespace tova
