/*
 * Gives tests a directory of their own that is deleted with its object, one shared by the whole
 * process, and whole-file reads and writes that leave every byte as it is.
 */
#include "testkit/temp_dir.h"

#include <stdlib.h>

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace tova::test {

TempDir::TempDir() {
#if defined(_WIN32)
  // No mkdtemp: a random name, made only where nothing stood.
  std::random_device random;
  for (int tries = 0; path_.empty() && tries < 100; ++tries) {
    auto candidate =
        std::filesystem::temp_directory_path() / ("tova-test-" + std::to_string(random()));
    // False for a directory that already exists, so path_ is only set to one made here, which the
    // destructor may delete.
    if (std::filesystem::create_directory(candidate)) path_ = candidate;
  }
  if (path_.empty()) throw std::runtime_error("cannot make a temporary directory");
#else
  std::string pattern = (std::filesystem::temp_directory_path() / "tova-test-XXXXXX").string();
  // Replaces the X's in pattern itself, so path_ is taken from it afterwards.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
#endif
}

TempDir::~TempDir() {
  std::error_code ec;
  // A test may have taken its own access away; the error code keeps the destructor from throwing.
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

const std::filesystem::path& ScratchDir() {
  static const TempDir dir;
  return dir.path();
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace tova::test
