#include "copy_speed.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

#include "datafiles/file_services.h"
#include "session/session.h"
#include "testkit/disk.h"
#include "testkit/test_console.h"

namespace tova::bench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

void MakeFile(const fs::path& path, size_t mib) {
  std::vector<char> block(1 << 20);
  // Adding i / 4096 shifts the pattern by one for each 4096 bytes, so neighbouring pages differ:
  // byte 0 is 0 and byte 4096 is 28673, which is 1 as a byte.
  for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<char>(i * 7 + i / 4096);
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  for (size_t i = 0; i < mib; ++i)
    if (::write(fd, block.data(), block.size()) < 0) break;
  ::fsync(fd);
  ::close(fd);
}

// The copy as it was done before: 2048 bytes at a time, then flushed.
void SmallBlockCopy(const fs::path& from, const fs::path& to) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  char block[2048];
  for (ssize_t n; (n = ::read(in, block, sizeof block)) > 0;)
    if (::write(out, block, static_cast<size_t>(n)) != n) break;
  ::fsync(out);
  ::close(out);
  ::close(in);
}

// The best of five rounds of each way, in milliseconds, the ways taking turns within a round
// so that a machine busy with other work slows each alike; the copy is removed before each.
std::vector<double> BestTimes(const fs::path& copy,
                              const std::vector<std::function<void()>>& ways) {
  std::vector<double> best(ways.size(), 1e12);
  for (int round = 0; round < 5; ++round) {
    for (size_t i = 0; i < ways.size(); ++i) {
      fs::remove(copy);
      const auto start = Clock::now();
      ways[i]();
      const double took = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
      best[i] = std::min(best[i], took);
    }
  }
  fs::remove(copy);
  return best;
}

}  // namespace

void CopySpeed(const fs::path& dir) {
  // Beside the build (a disk, where the temporary directory may be memory), under a name of its
  // own: another bench of the same build running at the same time must not share its files.
  std::string name = (dir / "bench-copy-XXXXXX").string();
  if (::mkdtemp(name.data()) == nullptr) {
    std::printf("\nCopy of a file: no directory for it in %s\n", dir.c_str());
    return;
  }
  const fs::path work = name;
  test::TestConsole offline;  // no key is typed, nothing heard or shown matters
  Session session(offline.console, work, test::Disk());
  std::printf(
      "\nCopy of a file, flushed to the disk and (tovacfg) read back from it and compared, in %s "
      "(best of 5, taking turns)\n",
      work.c_str());
  std::printf("%8s %12s %12s %12s %10s %10s\n", "size", "tovacfg ms", "cp+sync ms", "2048 ms",
              "vs cp", "vs 2048");
  for (size_t mib : {256, 1024}) {
    const fs::path source = work / "SOURCE.RAN", copy = work / "COPY.RAN";
    MakeFile(source, mib);
    const std::string cp =
        "cp '" + source.string() + "' '" + copy.string() + "' && sync -f '" + copy.string() + "'";
    const std::vector<double> best =
        BestTimes(copy, {[&] { CopyFile(PlacesOf(session), "SOURCE.RAN", "COPY.RAN"); },
                         [&] {
                           if (std::system(cp.c_str()) != 0) std::printf("cp failed\n");
                         },
                         [&] { SmallBlockCopy(source, copy); }});
    const double ours = best[0], shell = best[1], small = best[2];
    std::printf("%5zu MiB %12.1f %12.1f %12.1f %9.2fx %9.2fx\n", mib, ours, shell, small,
                ours / shell, ours / small);
  }
  fs::remove_all(work);
}

}  // namespace tova::bench
