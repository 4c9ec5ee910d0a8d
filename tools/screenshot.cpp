// tova_screenshot DIR: draws the screens of the tour that have a picture, each after its keys
// from the main menu, and writes them to DIR as SVG pictures (`make screenshots` keeps them in
// docs/screens).
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "testkit/screen_svg.h"
#include "testkit/screen_tour.h"
#include "testkit/temp_dir.h"

namespace tova {
namespace {

namespace fs = std::filesystem;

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
    for (const tova::tour::Stop& stop : tova::tour::Stops()) {
      if (stop.picture.empty()) continue;
      tova::test::TempDir dir;  // the defaults, whatever settings file lies here
      tova::Write(tova::fs::path(argv[1]) / (stop.picture + ".svg"),
                  tova::ScreenSvg(tova::tour::ScreenAfter(dir.path(), stop.keys)));
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tova_screenshot: %s\n", e.what());
    return 1;
  }
  return 0;
}
