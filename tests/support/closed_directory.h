#pragma once

#include <filesystem>

namespace tova::test {

// A directory in which no file can be created, deleted or renamed for the length of a test,
// while the files in it can still be written: for root the immutable flag (permission bits do
// not stop root), for anyone else a directory without write permission.
class ClosedDirectory {
 public:
  explicit ClosedDirectory(const std::filesystem::path& dir);
  ~ClosedDirectory();
  ClosedDirectory(const ClosedDirectory&) = delete;
  ClosedDirectory& operator=(const ClosedDirectory&) = delete;

  // False when this file system cannot close a directory for root; the test then skips.
  bool closed() const { return closed_; }
  void Open();

 private:
  std::filesystem::path dir_;
  bool closed_ = false;
  bool immutable_ = false;
};

}  // namespace tova::test
