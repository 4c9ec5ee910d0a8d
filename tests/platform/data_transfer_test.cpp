#include "platform/data_transfer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "testkit/temp_dir.h"

namespace tova {
namespace {

std::string Bytes(size_t size) {
  std::string s(size, '\0');
  for (size_t i = 0; i < size; ++i) s[i] = static_cast<char>(i * 31 + i / 251);
  return s;
}

// Kernels that refuse, fail or stop short, as the fallback has to meet them. Plain functions,
// as the kernel's copy is one; the error they give is set by the test.
int gError = 0;
ssize_t RefusesAtOnce(int, off64_t*, int, off64_t*, size_t, unsigned) {
  errno = gError;
  return -1;
}
// Moves a first part itself, then refuses: the loop must carry on from where it stopped.
ssize_t RefusesAfterAPart(int in, off64_t* inOffset, int out, off64_t* outOffset, size_t,
                          unsigned flags) {
  if (::lseek(in, 0, SEEK_CUR) == 0)
    return ::copy_file_range(in, inOffset, out, outOffset, 3000, flags);
  errno = gError;
  return -1;
}
// Sees no data at all, as for a file in /proc, whose size reads as 0.
ssize_t SeesNothing(int, off64_t*, int, off64_t*, size_t, unsigned) {
  return 0;
}

struct Files {
  test::TempDir dir;
  int in = -1, out = -1;
  int writes = 0;
  explicit Files(const std::string& content) {
    test::WriteFile(dir / "source", content);
    in = ::open((dir / "source").c_str(), O_RDONLY | O_CLOEXEC);
    out = ::open((dir / "copy").c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  }
  ~Files() {
    ::close(in);
    ::close(out);
  }
  Status Transfer(KernelCopy kernel, bool writeWorks = true) {
    return TransferData(
        in, out,
        [&](std::string_view bytes) {
          ++writes;
          if (!writeWorks) return Status{ENOSPC};
          const bool whole =
              ::write(out, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
          return whole ? Status{} : Status{EIO};
        },
        kernel);
  }
  std::string Copied() { return test::ReadFile(dir / "copy"); }
};

TEST(TransferData, TheKernelCopiesOrTheLoopTakesOverWhereItRefuses) {
  const std::string content = Bytes(700000);  // more than one of the loop's blocks
  {
    Files f(content);
    ASSERT_TRUE(TransferData(f.in, f.out, [](std::string_view) { return Status{EIO}; }).ok());
    EXPECT_EQ(f.Copied(), content) << "the kernel's own copy";
  }
  for (int error : {EXDEV, EINVAL, ENOSYS, EOPNOTSUPP}) {
    SCOPED_TRACE(error);
    gError = error;
    for (KernelCopy kernel : {&RefusesAtOnce, &RefusesAfterAPart, &SeesNothing}) {
      Files f(content);
      ASSERT_TRUE(f.Transfer(kernel).ok());
      EXPECT_EQ(f.Copied(), content);
      EXPECT_GE(f.writes, 1);
    }
  }
  Files empty("");
  EXPECT_TRUE(empty.Transfer(&RefusesAtOnce).ok());
  EXPECT_EQ(empty.Copied(), "");
}

TEST(TransferData, ADiskFailureEndsTheCopyWithoutTheLoop) {
  for (int error : {EIO, ENOSPC, EFBIG}) {
    SCOPED_TRACE(error);
    gError = error;
    Files f(Bytes(5000));
    EXPECT_EQ(f.Transfer(&RefusesAfterAPart).error, error);
    EXPECT_EQ(f.writes, 0);
  }
  gError = EXDEV;
  Files full(Bytes(5000));
  EXPECT_EQ(full.Transfer(&RefusesAtOnce, /*writeWorks=*/false).error, ENOSPC);
}

}  // namespace
}  // namespace tova
