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
Status PutBack(OpenFile& file, std::string_view old, std::uint64_t length, Status failure) {
  file.WriteAt(0, old);
  file.Truncate(length);
  return failure;
}

}  // namespace

Status RewriteInPlace(OpenFile& file, std::string_view content) {
  FileInfo info;
  if (Status known = file.Info(info); !known.ok()) return known;
  // The part of the old file the new content covers is kept to be put back.
  std::string old(std::min(static_cast<size_t>(info.size), content.size()), '\0');
  if (Status read = ReadStart(file, old); !read.ok()) return read;
  // A file shorter than it was a moment ago is as long as what could be read.
  const std::uint64_t oldLength = old.size() < content.size() ? old.size() : info.size;
  const size_t overlap = old.size();
  // Growing: the room beyond the old end is taken first, so that a full disk or the size limit
  // is met before an old byte is touched.
  if (content.size() > overlap) {
    Status grown = file.WriteAt(overlap, content.substr(overlap));
    if (!grown.ok()) return PutBack(file, {}, oldLength, std::move(grown));
  }
  if (Status over = file.WriteAt(0, content.substr(0, overlap)); !over.ok())
    return PutBack(file, old, oldLength, std::move(over));
  if (content.size() < oldLength) {
    if (Status cut = file.Truncate(content.size()); !cut.ok())
      return PutBack(file, old, oldLength, std::move(cut));
  }
  return {};
}

}  // namespace tova
