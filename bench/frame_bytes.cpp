// `make bench`: the bytes each terminal receives for every screen reached from the main menu,
// for a typed character and a field move; the real program's start-up time and peak memory;
// the backup copy's speed; the cells the Windows console writes per frame; what saves in place
// killed at random moments leave.
// --write-golden DIR writes the main menu's first frame for each
// terminal into DIR (the golden bytes of the writer's tests); --dump-frames DIR every screen's.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "console_cells.h"
#include "copy_speed.h"
#include "lower_bound.h"
#include "platform/term_writer.h"
#include "startup_memory.h"
#include "testkit/killed_saves.h"
#include "testkit/screen_tour.h"
#include "testkit/temp_dir.h"

namespace {

using namespace tova;
namespace fs = std::filesystem;

constexpr const char* kTerminals[] = {"xterm-256color", "tmux-256color", "screen", "linux"};

TermCaps CapsOf(const char* term) {
  setenv("TERM", term, 1);
  unsetenv("TMUX");  // the entry alone, whatever terminal the bench runs in
  unsetenv("STY");
  const int fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  TermCaps caps = QueryTermCaps(fd);
  ::close(fd);
  caps.utf8 = true;
  return caps;
}

size_t FirstFrame(const Screen& screen, const TermCaps& caps) {
  return RenderFrame(TerminalState{}, screen, 25, 80, caps).bytes.size();
}

void FrameTable(const fs::path& dir) {
  std::printf(
      "First frame of each screen in bytes, start-up sequences left out; in brackets the lower\n"
      "bound: the glyphs the clear does not leave (repeated or erased where that is shorter),\n"
      "each colour reached once by its shortest change, a byte per break, the cursor's state;\n"
      "then the frame's bytes over the bound\n"
      "%-14s",
      "");
  for (const char* term : kTerminals) std::printf(" %24s", term);
  std::printf("\n");
  for (const tour::Stop& stop : tour::Stops()) {
    const Screen screen = tour::ScreenAfter(dir, stop.keys);
    std::printf("%-14s", stop.name.c_str());
    for (const char* term : kTerminals) {
      const TermCaps caps = CapsOf(term);
      const size_t bytes = FirstFrame(screen, caps);
      const size_t bound = bench::FirstFrameLowerBound(screen, caps);
      std::printf("   %6zu (%6zu) %4.2fx", bytes, bound,
                  static_cast<double>(bytes) / static_cast<double>(bound));
    }
    std::printf("\n");
  }
}

// The bytes of each frame after the first, for the keys typed after `lead`.
std::vector<size_t> LaterFrames(const fs::path& dir, const std::vector<std::string>& lead,
                                const std::vector<std::string>& keys, const TermCaps& caps) {
  std::vector<std::string> all = lead;
  all.insert(all.end(), keys.begin(), keys.end());
  TerminalState state;
  std::vector<size_t> sizes;
  const std::vector<Screen> before = tour::Presented(dir, lead);
  for (const Screen& s : tour::Presented(dir, all)) {
    Rendered r = RenderFrame(state, s, 25, 80, caps);
    state = std::move(r.state);
    sizes.push_back(r.bytes.size());
  }
  sizes.erase(sizes.begin(), sizes.begin() + static_cast<long>(before.size()));
  return sizes;
}

void TypingTable(const fs::path& dir) {
  const std::string down = std::string{'\0', '\x50'};
  std::printf(
      "\nSales tax screen: bytes per typed character (the first pays for the colour the last\n"
      "cell of the screen left), then per field move (Down)\n");
  for (const char* term : kTerminals) {
    const TermCaps caps = CapsOf(term);
    std::vector<size_t> typed = LaterFrames(dir, {"S"}, {"1", "2", "3", "4"}, caps);
    std::vector<size_t> moves = LaterFrames(dir, {"S"}, {down, down, down}, caps);
    size_t next = (typed[1] + typed[2] + typed[3]) / 3;
    std::printf("%-16s typed %3zu then %3zu    Down %3zu %3zu %3zu\n", term, typed[0], next,
                moves[0], moves[1], moves[2]);
  }
}

void KilledSavesInPlace(const fs::path& dir) {
  constexpr int kRuns = 5000;
  const test::KilledSaves k = test::KillSavesInPlace(dir, kRuns, 1224);
  std::printf(
      "\nSaves of TOVA.CNF in place (a second name), SIGKILL at a random moment of each:\n"
      "%d runs, %d killed part way; loaded as the old table %d, the new %d (%d of them with\n"
      "bytes past the last line read), neither %d\n",
      k.runs, k.killed, k.old, k.fresh, k.tails, k.mixed);
}

int WriteGolden(const fs::path& out) {
  const test::TempDir dir;
  const Screen menu = tour::ScreenAfter(dir.path(), {});
  for (const char* term : kTerminals) {
    std::ofstream f(out / (std::string("main_menu_") + term + ".bin"), std::ios::binary);
    f << RenderFrame(TerminalState{}, menu, 25, 80, CapsOf(term)).bytes;
    if (!f) return 2;
  }
  return 0;
}

// Each tour screen's first frame for each terminal, and its cells (a glyph and its attribute
// in hex, a row a line), into DIR: for reading what the writer sends where.
int DumpFrames(const fs::path& out) {
  const test::TempDir dir;
  for (const tour::Stop& stop : tour::Stops()) {
    const Screen screen = tour::ScreenAfter(dir.path(), stop.keys);
    std::string name = stop.name;
    for (char& c : name)
      if (c == ' ') c = '_';
    std::ofstream cells(out / (name + ".cells"), std::ios::binary);
    for (int r = 1; r <= Screen::kRows; ++r) {
      for (int c = 1; c <= Screen::kCols; ++c) {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%02x", screen.at(r, c).attr);
        cells << hex;
      }
      cells << '\n';
    }
    for (const char* term : kTerminals) {
      std::ofstream f(out / (name + "." + term + ".bin"), std::ios::binary);
      f << RenderFrame(TerminalState{}, screen, 25, 80, CapsOf(term)).bytes;
      if (!f) return 2;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string_view(argv[1]) == "--write-golden") return WriteGolden(argv[2]);
  if (argc == 3 && std::string_view(argv[1]) == "--dump-frames") return DumpFrames(argv[2]);
  // --startup PROGRAM [TERM]: only the start-up figures, of another build of the program.
  if ((argc == 3 || argc == 4) && std::string_view(argv[1]) == "--startup") {
    bench::StartupAndMemory(fs::absolute(argv[2]), argc == 4 ? argv[3] : kTerminals[0]);
    return 0;
  }
  // Private directories: a fixed name would be shared with a bench running beside this one
  // (or left by one stopped part way), whose saves would change the screens measured here.
  {
    const test::TempDir tour;
    FrameTable(tour.path());
    TypingTable(tour.path());
    bench::ConsoleCells(tour.path());
  }
  {
    const test::TempDir saves;
    KilledSavesInPlace(saves.path());
  }
  const fs::path self = fs::absolute(argc > 0 ? argv[0] : "tova_bench");
  bench::StartupAndMemory(self.parent_path() / "tovacfg", kTerminals[0]);
  bench::CopySpeed(self.parent_path());
  return 0;
}
