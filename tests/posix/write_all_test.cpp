#include "posix/write_all.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "posix/unique_fd.h"
#include "testkit/temp_dir.h"

namespace tova::posix {
namespace {

// One answer of the stand-in write: how many bytes it takes, or -1 and the errno it fails with.
struct Answer {
  ssize_t taken;
  int error = 0;
};

// The answers still to give and what was taken; a plain function pointer can reach only this.
struct WriteScript {
  std::vector<Answer> answers;
  size_t next = 0;
  std::string taken;
};
WriteScript* script = nullptr;

ssize_t ScriptedWrite(int, const void* bytes, size_t length) {
  if (script->next == script->answers.size()) {
    ADD_FAILURE() << "write called after its last answer";
    errno = EBADF;
    return -1;
  }
  const Answer a = script->answers[script->next++];
  if (a.taken < 0) {
    errno = a.error;
    return -1;
  }
  const size_t n = std::min(static_cast<size_t>(a.taken), length);
  script->taken.append(static_cast<const char*>(bytes), n);
  return static_cast<ssize_t>(n);
}

TEST(WriteRest, GoesOnAfterShortWritesAndInterruptionsAndStopsAtAFailure) {
  constexpr std::string_view kBytes = "0123456789";
  constexpr ssize_t kAll = 100;
  const struct {
    const char* what;
    std::vector<Answer> answers;
    int result;
    std::string_view left;
  } cases[] = {
      {"all at once", {{kAll}}, 0, ""},
      {"short writes", {{3}, {1}, {kAll}}, 0, ""},
      {"interruptions", {{-1, EINTR}, {4}, {-1, EINTR}, {kAll}}, 0, ""},
      {"a failure after a short write", {{4}, {-1, ENOSPC}}, ENOSPC, "456789"},
      {"a device that takes nothing", {{2}, {0}}, EIO, "23456789"},
      {"a full descriptor that does not block", {{6}, {-1, EAGAIN}}, EAGAIN, "6789"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteScript s;
    s.answers = c.answers;
    script = &s;
    std::string_view bytes = kBytes;
    EXPECT_EQ(WriteRest(7, bytes, &ScriptedWrite), c.result);
    EXPECT_EQ(bytes, c.left);
    EXPECT_EQ(s.taken + std::string(bytes), kBytes) << "each byte taken once, in order";
    EXPECT_EQ(s.next, s.answers.size());
  }
  script = nullptr;
}

TEST(WriteRest, NothingToWriteCallsNothing) {
  WriteScript s;
  script = &s;
  std::string_view none;
  EXPECT_EQ(WriteRest(7, none, &ScriptedWrite), 0);
  script = nullptr;
}

// At an offset the bytes go there, and the descriptor's own offset stays where it was.
TEST(WriteAll, AtAnOffsetLeavesTheDescriptorsOffset) {
  test::TempDir dir;
  test::WriteFile(dir / "FILE", "abcdef");
  const UniqueFd fd(::open((dir / "FILE").c_str(), O_RDWR | O_CLOEXEC));
  ASSERT_TRUE(fd);
  EXPECT_EQ(WriteAll(fd.get(), "xyz", {.offset = 2}), 0);
  EXPECT_EQ(WriteAll(fd.get(), "Q"), 0);
  EXPECT_EQ(test::ReadFile(dir / "FILE"), "Qbxyzf");
  EXPECT_EQ(WriteAll(fd.get(), "gh", {.offset = 6}), 0) << "at the end it grows";
  EXPECT_EQ(test::ReadFile(dir / "FILE"), "Qbxyzfgh");
}

}  // namespace
}  // namespace tova::posix
