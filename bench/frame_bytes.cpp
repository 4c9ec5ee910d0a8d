// Prints how many bytes the terminal receives for the main menu's first frame and for one
// character typed where the cursor stands. --write-frame FILE also writes the first frame's
// bytes to FILE (the golden bytes of the writer's test).
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string_view>

#include "app/main_menu.h"
#include "platform/term_writer.h"
#include "session/session.h"

namespace {

using namespace tova;

struct Stop {};

// Hands the screen to the caller at the first wait for a key, then ends the run.
class FirstWait : public Keyboard {
 public:
  explicit FirstWait(Screen& copy) : copy_(copy) {}
  void Attach(const Console& console) { console_ = &console; }
  std::string ReadKey() override {
    copy_ = console_->screen();
    throw Stop{};
  }

 private:
  Screen& copy_;
  const Console* console_ = nullptr;
};

Screen MainMenuAtFirstWait(const std::filesystem::path& dir) {
  Screen screen;
  FirstWait keyboard(screen);
  NoSound sound;
  NoDisplay display;
  Console console(keyboard, sound, display);
  keyboard.Attach(console);
  Session session(console, dir);
  try {
    RunMainProgram(session);
  } catch (const Stop&) {
  }
  return screen;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "tovacfg-bench";
  std::filesystem::create_directories(dir);
  Screen menu = MainMenuAtFirstWait(dir);
  std::filesystem::remove_all(dir);

  TermCaps caps;  // a 16-colour UTF-8 terminal with cursor shapes, as tmux-256color
  caps.cursorShape = true;
  Rendered first = RenderFrame(TerminalState{}, menu, 25, 80, caps);
  Screen typed = menu;
  typed.Teletype("B");  // GetChoice's echo
  Rendered echo = RenderFrame(first.state, typed, 25, 80, caps);

  if (argc == 3 && std::string_view(argv[1]) == "--write-frame") {
    std::FILE* f = std::fopen(argv[2], "wb");
    if (f == nullptr) return 2;
    std::fwrite(first.bytes.data(), 1, first.bytes.size(), f);
    std::fclose(f);
  }
  std::printf("main menu, first frame:        %5zu bytes (limit 3400)\n", first.bytes.size());
  std::printf("one character at the cursor:   %5zu bytes (limit 2)\n", echo.bytes.size());
  return first.bytes.size() <= 3400 && echo.bytes.size() <= 2 ? 0 : 1;
}
