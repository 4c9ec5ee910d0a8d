#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "files/file_system.h"

namespace tova::test {

// A file system in memory that records what the file layer asks of it and fails where a test
// says: a rename that fails after the writes, a flush that fails, a lock another process holds.
// Nothing touches the disk and a pause passes no time (it is only counted), so a test of a
// bounded wait takes no time.
class FakeFileSystem : public FileSystem {
 public:
  struct Node {
    FileKind kind = FileKind::kFile;
    std::string bytes;
    FileInfo info;                 // kind, size and node are kept up to date
    std::filesystem::path link;    // where a link points
    bool lockedElsewhere = false;  // another process holds its lock
    bool untrusted = false;        // a link that may not be followed
    const void* lockedBy = nullptr;
  };

  FakeFileSystem();

  // The tree: a directory (with its parents), a file with its bytes, a link.
  void AddDirectory(const std::filesystem::path& path);
  std::shared_ptr<Node> AddFile(const std::filesystem::path& path, std::string bytes);
  void AddLink(const std::filesystem::path& path, const std::filesystem::path& target);
  std::shared_ptr<Node> Find(const std::filesystem::path& path) const;  // no link followed
  // The bytes of the file at path, or "(none)".
  std::string Bytes(const std::filesystem::path& path) const;
  // The names in dir, sorted.
  std::vector<std::string> Names(const std::filesystem::path& dir) const;

  // The next call of op (its name as in the log: "Flush", "Rename", ...) on a name ending in
  // `on` fails with code, after `after` such calls have succeeded.
  void Fail(std::string op, int code, std::string on = "", int after = 0);
  // Each call as "<op> <file name>", in order.
  std::vector<std::string> log;
  std::chrono::milliseconds paused{0};

  Status Stat(const std::filesystem::path& path, FileInfo& out) override;
  Status LinkStat(const std::filesystem::path& path, FileInfo& out) override;
  Status ReadLink(const std::filesystem::path& path, std::filesystem::path& out) override;
  bool MayFollowLink(const std::filesystem::path& link) override;
  Status Open(const std::filesystem::path& path, OpenMode mode, File& out) override;
  Status CreateTemporary(const std::filesystem::path& path, File& out) override;
  Status Remove(const std::filesystem::path& path) override;
  Status Rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
  Status RenameNew(const std::filesystem::path& from, const std::filesystem::path& to) override;
  Status ListDirectory(const std::filesystem::path& dir,
                       const std::function<bool(std::string_view name)>& each) override;
  Status CopyRest(OpenFile& from, OpenFile& to, const Moved& moved) override;
  // Compares the two files' bytes at Finish; a copy reads back wrong while copiesReadBackWrong.
  std::unique_ptr<CopyCheck> CheckCopy(OpenFile& source, OpenFile& copy) override;
  bool copiesReadBackWrong = false;
  // As on POSIX, the file itself is locked; with lockFileBeside, as on Windows, the writers
  // lock "<file>.LCK" beside it, made where missing (a failure set for "OpenWritersLock" on it
  // means it cannot be had).
  bool OpenWritersLock(const std::filesystem::path& file, File& out) override;
  bool lockFileBeside = false;
  std::uint64_t ProcessId() override { return 7; }
  void Pause(std::chrono::milliseconds length) override { paused += length; }

  // Records the call; the failure a test set for it, if any.
  Status Call(std::string_view op, const std::filesystem::path& path);

 private:
  struct Fault {
    std::string op;
    int code;
    std::string on;
    int after;
  };
  std::shared_ptr<Node> Follow(const std::filesystem::path& path) const;
  Status StatOf(std::string_view op, const std::filesystem::path& path, bool follow, FileInfo& out);
  std::map<std::string, std::shared_ptr<Node>> names_;
  std::vector<Fault> faults_;
  std::uint64_t nextNode_ = 1;
};

}  // namespace tova::test
