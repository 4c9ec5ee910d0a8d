#include "files/in_place_rewrite.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/posix_open_file.h"
#include "support/size_limit.h"
#include "testkit/disk.h"
#include "testkit/temp_dir.h"

namespace tova {
namespace {

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// Bytes that tell every offset apart, so a piece out of place shows.
std::string Pattern(size_t length, char first) {
  std::string s(length, ' ');
  for (size_t i = 0; i < length; ++i) s[i] = static_cast<char>(first + i % 23);
  return s;
}

// The limit is met on the way out (growing), part way through the old bytes, or nowhere;
// whatever fails, the old bytes and length are there afterwards.
TEST(RewriteInPlace, AFailureLeavesTheOldBytesAndLength) {
  struct Case {
    size_t oldLength, newLength;
    rlim_t limit;
    bool fits;
  };
  const Case cases[] = {
      {1000, 3000, 2000, false},  // beyond the old end: nothing old touched
      {1000, 3000, 500, false},   // not even the old length fits any more
      {3000, 1000, 500, false},   // the old bytes written over part way, then put back
      {0, 100, 50, false},       {1000, 3000, 8000, true}, {3000, 1000, 8000, true},
      {1000, 1000, 8000, true},  {100, 0, 8000, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.oldLength) + " -> " + std::to_string(c.newLength) + " under " +
                 std::to_string(c.limit));
    TempDir dir;
    const std::string old = Pattern(c.oldLength, 'a');
    const std::string fresh = Pattern(c.newLength, 'A');
    WriteFile(dir / "FILE", old);
    File file;
    ASSERT_TRUE(test::Disk().Open(dir / "FILE", OpenMode::kReadWrite, file).ok());
    Status done;
    {
      test::SizeLimit limit(c.limit);
      done = RewriteInPlace(*file, fresh);
    }
    file.reset();
    EXPECT_EQ(done.ok(), c.fits);
    EXPECT_EQ(ReadFile(dir / "FILE"), c.fits ? fresh : old);
    if (!c.fits) {
      EXPECT_EQ(done.error, EFBIG);
    }
  }
}

// Lines of text, each of its own length, the last one without its line end where asked.
std::string Lines(int count, char first, bool lastEnded = true) {
  std::string s;
  for (int i = 0; i < count; ++i) s += Pattern(static_cast<size_t>(5 + i), first) + "\r\n";
  if (!lastEnded && !s.empty()) s.resize(s.size() - 2);
  return s;
}

// Whatever shape the old file has (the growing cases that take the line end first or go in one
// write among them), a flush that fails puts the old bytes and length back and says so; one
// that works leaves exactly the new content.
TEST(RewriteInPlace, AFailedFlushPutsTheOldBytesBack) {
  struct Case {
    const char* what;
    std::string old, fresh;
  };
  const Case cases[] = {
      {"growing over whole lines", Lines(10, 'a'), Lines(10, 'A') + "more\r\n"},
      {"growing, the last old line unended", Lines(10, 'a', false), Lines(10, 'A')},
      {"growing over fewer lines", Lines(4, 'a'), Lines(10, 'A')},
      {"growing from nothing", "", Lines(3, 'A')},
      {"shrinking", Lines(10, 'a') + Lines(5, 'b'), Lines(10, 'A')},
  };
  for (const Case& c : cases) {
    for (const bool flushFails : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (flushFails ? ", flush fails" : ""));
      TempDir dir;
      WriteFile(dir / "FILE", c.old);
      File file;
      ASSERT_TRUE(test::Disk().Open(dir / "FILE", OpenMode::kReadWrite, file).ok());
      int flushes = 0;
      const Status done = RewriteInPlace(*file, c.fresh, [&](OpenFile&) {
        ++flushes;
        return flushFails ? Status{EIO} : Status{};
      });
      file.reset();
      EXPECT_EQ(done.error, flushFails ? EIO : 0);
      EXPECT_EQ(ReadFile(dir / "FILE"), flushFails ? c.old : c.fresh);
      EXPECT_EQ(flushes, flushFails ? 2 : 1) << "the old bytes are flushed again";
    }
  }
}

// A file that cannot be read cannot have its old bytes kept: nothing is written.
TEST(RewriteInPlace, AFileOpenForWritingOnlyIsLeftAlone) {
  TempDir dir;
  WriteFile(dir / "FILE", "old");
  {
    PosixOpenFile file(posix::UniqueFd(::open((dir / "FILE").c_str(), O_WRONLY | O_CLOEXEC)));
    EXPECT_EQ(RewriteInPlace(file, "a new content").error, EBADF);
  }
  EXPECT_EQ(ReadFile(dir / "FILE"), "old");
}

}  // namespace
}  // namespace tova
