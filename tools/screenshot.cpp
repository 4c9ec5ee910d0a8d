// tova_screenshot DIR: draws the main screens, each after its keys from the main menu, and
// writes them to DIR as SVG pictures (`make screenshots` keeps them in docs/screens).
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/main_menu.h"
#include "screen_svg.h"
#include "session/session.h"

namespace tova {
namespace {

namespace fs = std::filesystem;

struct Picture {
  const char* name;
  std::initializer_list<const char*> keys;  // typed at the main menu, one key each
};

constexpr Picture kPictures[] = {
    {"main-menu", {}},
    {"categories", {"C"}},
    {"printing-menu", {"P"}},
    {"character-sets", {"P", "G", "C"}},  // past the warning page to the six sets
    {"backup", {"B"}},
    {"deletion", {"D"}},
};

struct Drawn {};  // thrown when the script is done: the screen stands where we want it

// Plays the keys; at the next wait for a key, keeps the screen and stops the run.
class ScriptKeyboard : public Keyboard {
 public:
  ScriptKeyboard(std::initializer_list<const char*> keys) : keys_(keys.begin(), keys.end()) {}
  std::string ReadKey() override {
    if (next_ < keys_.size()) return keys_[next_++];
    shot = console->screen();
    throw Drawn{};
  }
  Console* console = nullptr;
  Screen shot;

 private:
  std::vector<std::string> keys_;
  size_t next_ = 0;
};

// A working directory of its own, so that the pictures show the defaults whatever lies here.
class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (fs::temp_directory_path() / "tova-screens-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch directory");
    path = pattern;
  }
  ~ScratchDir() { fs::remove_all(path); }
  fs::path path;
};

Screen Draw(const Picture& picture) {
  ScratchDir dir;
  ScriptKeyboard keyboard(picture.keys);
  NoSound sound;
  NoDisplay display;
  Console console(keyboard, sound, display);
  keyboard.console = &console;
  Session session(console, dir.path);
  try {
    RunMainProgram(session);
  } catch (const Drawn&) {
    return keyboard.shot;
  }
  throw std::runtime_error(std::string("the program ended before the screen ") + picture.name);
}

void Write(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace
}  // namespace tova

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Usage: tova_screenshot DIRECTORY\n");
    return 2;
  }
  try {
    tova::fs::create_directories(argv[1]);
    for (const tova::Picture& picture : tova::kPictures)
      tova::Write(tova::fs::path(argv[1]) / (std::string(picture.name) + ".svg"),
                  tova::ScreenSvg(tova::Draw(picture)));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tova_screenshot: %s\n", e.what());
    return 1;
  }
  return 0;
}
