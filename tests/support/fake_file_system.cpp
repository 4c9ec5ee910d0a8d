/*
 * Keeps a file tree as a map from normalised path to shared node, so names and contents live
 * apart: a rename or removal changes only the map, while an open handle holds its node and goes on
 * working with it. Operations on the tree and on handles report to Call, which logs them and hands
 * back a failure queued with Fail once it is due. Handles keep a reference to the file system for
 * this, so it must outlive them. The Add methods build the tree without leaving a line in the log.
 */
#include "support/fake_file_system.h"

#include <algorithm>

#include "status/error_code.h"

namespace tova::test {
namespace {

namespace fs = std::filesystem;

// One spelling for each path, since the map compares plain text: "a/./b/" and "a/x/../b" both give
// "a/b". An empty path means the root "." and a lone "/" keeps its slash.
std::string Key(const fs::path& path) {
  std::string key = path.lexically_normal().generic_string();
  while (key.size() > 1 && key.back() == '/') key.pop_back();
  return key.empty() ? "." : key;
}

// A bare name such as "x" has the parent ".", and "." and "/" are their own parents, so a walk
// upwards must stop at those two, as AddDirectory does.
std::string ParentKey(const fs::path& path) {
  const fs::path parent = fs::path(Key(path)).parent_path();
  return parent.empty() ? "." : Key(parent);
}

class FakeOpenFile : public OpenFile {
 public:
  FakeOpenFile(FakeFileSystem& fs, std::shared_ptr<FakeFileSystem::Node> node, fs::path path)
      : fs_(fs), node_(std::move(node)), path_(std::move(path)) {}
  ~FakeOpenFile() override {
    // Another handle on the same node may be the holder, so closing this one releases only its own
    // lock.
    if (node_->lockedBy == this) node_->lockedBy = nullptr;
  }

  Status Info(FileInfo& out) override {
    if (Status s = fs_.Call("Info", path_); !s.ok()) return s;
    out = node_->info;
    return {};
  }
  Status Read(std::span<char> into, std::size_t& got) override {
    if (Status s = ReadAt(offset_, into, got); !s.ok()) return s;
    offset_ += got;
    return {};
  }
  Status ReadAt(std::uint64_t at, std::span<char> into, std::size_t& got) override {
    if (Status s = fs_.Call("Read", path_); !s.ok()) return s;
    const std::string& bytes = node_->bytes;
    // A short read is a success: with 10 bytes, reading 4 at offset 8 gives got = 2, and reading
    // at 10 gives 0, which is how a caller sees the end.
    got = at >= bytes.size() ? 0 : std::min(into.size(), bytes.size() - at);
    std::copy_n(bytes.data() + at, got, into.data());
    return {};
  }
  Status Write(std::string_view bytes) override {
    if (Status s = WriteAt(offset_, bytes); !s.ok()) return s;
    offset_ += bytes.size();
    return {};
  }
  Status WriteAt(std::uint64_t at, std::string_view bytes) override {
    if (Status s = fs_.Call("Write", path_); !s.ok()) return s;
    std::string& content = node_->bytes;
    // Writing beyond the end fills the gap with zero bytes: 2 bytes written at 5 into a file of 3
    // make it 7 long, with bytes 3 and 4 zero.
    if (content.size() < at + bytes.size()) content.resize(at + bytes.size(), '\0');
    content.replace(at, bytes.size(), bytes);
    node_->info.size = content.size();
    return {};
  }
  Status Reserve(std::uint64_t, std::uint64_t) override { return fs_.Call("Reserve", path_); }
  Status Truncate(std::uint64_t length) override {
    if (Status s = fs_.Call("Truncate", path_); !s.ok()) return s;
    node_->bytes.resize(length, '\0');
    node_->info.size = length;
    return {};
  }
  Status SetModified(const FileTime& when) override {
    if (Status s = fs_.Call("SetModified", path_); !s.ok()) return s;
    node_->info.modified = when;
    return {};
  }
  Status Flush() override { return fs_.Call("Flush", path_); }
  Status TryLock() override {
    if (Status s = fs_.Call("TryLock", path_); !s.ok()) return s;
    // The lock belongs to the handle: asking again through the holder succeeds, while a second
    // handle on the same node would block even within one test.
    if (node_->lockedElsewhere || (node_->lockedBy && node_->lockedBy != this))
      return Status{err::kWouldBlock};
    node_->lockedBy = this;
    return {};
  }
  void TakeOwnerOf(const FileInfo& old) override {
    fs_.Call("TakeOwnerOf", path_);
    node_->info.owner = old.owner;
    // The protection moves along with the owner, so a later kReadWrite open of this node is
    // refused; a handle already open can still write.
    node_->info.writeProtected = old.writeProtected;
  }

  FakeFileSystem::Node& node() { return *node_; }
  std::uint64_t offset() const { return offset_; }

 private:
  FakeFileSystem& fs_;
  std::shared_ptr<FakeFileSystem::Node> node_;
  fs::path path_;
  std::uint64_t offset_ = 0;
};

}  // namespace

FakeFileSystem::FakeFileSystem() {
  AddDirectory(".");
}

void FakeFileSystem::AddDirectory(const fs::path& path) {
  const std::string key = Key(path);
  if (names_.count(key)) return;
  if (key != "." && key != "/") AddDirectory(ParentKey(key));
  auto node = std::make_shared<Node>();
  node->kind = node->info.kind = FileKind::kDirectory;
  node->info.node = nextNode_++;
  names_[key] = node;
}

// Puts a fresh node with a new number under the name, even if one was there; handles on the old
// node keep the old bytes. The returned node lets a test set its lock or protection flags.
std::shared_ptr<FakeFileSystem::Node> FakeFileSystem::AddFile(const fs::path& path,
                                                              std::string bytes) {
  AddDirectory(ParentKey(path));
  auto node = std::make_shared<Node>();
  node->info.kind = FileKind::kFile;
  node->info.size = bytes.size();
  node->info.node = nextNode_++;
  node->info.owner.permissions = 0644;
  node->bytes = std::move(bytes);
  names_[Key(path)] = node;
  return node;
}

void FakeFileSystem::AddLink(const fs::path& path, const fs::path& target) {
  auto node = std::make_shared<Node>();
  node->kind = node->info.kind = FileKind::kLink;
  node->info.node = nextNode_++;
  node->link = target;
  names_[Key(path)] = node;
}

std::shared_ptr<FakeFileSystem::Node> FakeFileSystem::Find(const fs::path& path) const {
  const auto it = names_.find(Key(path));
  return it == names_.end() ? nullptr : it->second;
}

// Resolves links in the last part of the path only. A relative target counts from the link's own
// directory: "a/l" pointing to "../b" leads to "a/../b", which Find looks up as "b". The limit of
// 40 lookups ends a loop, and the result is then null, just as for a missing target.
std::shared_ptr<FakeFileSystem::Node> FakeFileSystem::Follow(const fs::path& path) const {
  fs::path at = path;
  for (int hop = 0; hop < 40; ++hop) {
    std::shared_ptr<Node> node = Find(at);
    if (!node || node->kind != FileKind::kLink) return node;
    at = node->link.is_absolute() ? node->link : fs::path(ParentKey(at)) / node->link;
  }
  return nullptr;
}

std::string FakeFileSystem::Bytes(const fs::path& path) const {
  const std::shared_ptr<Node> node = Find(path);
  return node ? node->bytes : "(none)";
}

std::vector<std::string> FakeFileSystem::Names(const fs::path& dir) const {
  std::vector<std::string> names;
  for (const auto& [key, node] : names_)
    if (key != Key(dir) && ParentKey(key) == Key(dir))
      names.push_back(fs::path(key).filename().string());
  return names;
}

void FakeFileSystem::Fail(std::string op, int code, std::string on, int after) {
  faults_.push_back({std::move(op), code, std::move(on), after});
}

Status FakeFileSystem::Call(std::string_view op, const fs::path& path) {
  // Logged before the faults are looked at, so a call that fails appears in the log too.
  log.push_back(std::string(op) + " " + path.filename().string());
  for (auto it = faults_.begin(); it != faults_.end(); ++it) {
    if (it->op != op || !path.string().ends_with(it->on)) continue;
    // With after = 2 the first two matching calls pass, counting down to 0, and the third fails.
    // The fault is then erased, so a fourth succeeds unless another fault matches. A passing call
    // counts down each fault that matches it.
    if (it->after-- > 0) continue;
    const int code = it->code;
    faults_.erase(it);
    return Status{code};
  }
  return {};
}

Status FakeFileSystem::StatOf(std::string_view op, const fs::path& path, bool follow,
                              FileInfo& out) {
  if (Status s = Call(op, path); !s.ok()) return s;
  const std::shared_ptr<Node> node = follow ? Follow(path) : Find(path);
  if (!node) return Status{err::kNoEntry};
  out = node->info;
  return {};
}

Status FakeFileSystem::Stat(const fs::path& path, FileInfo& out) {
  return StatOf("Stat", path, true, out);
}

Status FakeFileSystem::LinkStat(const fs::path& path, FileInfo& out) {
  return StatOf("LinkStat", path, false, out);
}

Status FakeFileSystem::ReadLink(const fs::path& path, fs::path& out) {
  if (Status s = Call("ReadLink", path); !s.ok()) return s;
  const std::shared_ptr<Node> node = Find(path);
  if (!node) return Status{err::kNoEntry};
  if (node->kind != FileKind::kLink) return Status{err::kInvalid};
  out = node->link;
  return {};
}

// Only opens the lock file; taking the lock is left to TryLock on the handle. The suffix is added
// to the whole name, so "X.CNF" gets "X.CNF.LCK".
bool FakeFileSystem::OpenWritersLock(const fs::path& file, File& out) {
  if (!lockFileBeside) return false;
  fs::path lock = file;
  lock += ".LCK";
  if (!Call("OpenWritersLock", lock).ok()) return false;
  if (!Find(lock)) AddFile(lock, "");
  return Open(lock, OpenMode::kRead, out).ok();
}

Status FakeFileSystem::Open(const fs::path& path, OpenMode mode, File& out) {
  if (Status s = Call("Open", path); !s.ok()) return s;
  const bool noLink = mode == OpenMode::kReadNoLink || mode == OpenMode::kReadWrite;
  std::shared_ptr<Node> node = noLink ? Find(path) : Follow(path);
  if (!node) return Status{err::kNoEntry};
  // Follow never returns a link, so this is reached only in the two modes that refuse links, like
  // ELOOP from an open with O_NOFOLLOW.
  if (node->kind == FileKind::kLink) return Status{err::kLinkLoop};
  if (mode == OpenMode::kDirectory && node->kind != FileKind::kDirectory)
    return Status{err::kNotADirectory};
  if (mode == OpenMode::kReadWrite && node->kind == FileKind::kDirectory)
    return Status{err::kIsADirectory};
  if (mode == OpenMode::kReadWrite && node->info.writeProtected) return Status{err::kAccessDenied};
  out = std::make_unique<FakeOpenFile>(*this, std::move(node), path);
  return {};
}

Status FakeFileSystem::CreateTemporary(const fs::path& path, File& out) {
  if (Status s = Call("CreateTemporary", path); !s.ok()) return s;
  if (Find(path)) return Status{err::kExists};
  // Checked here because AddFile would quietly create a missing parent, and the caller would never
  // see the error.
  const std::shared_ptr<Node> dir = Find(ParentKey(path));
  if (!dir || dir->kind != FileKind::kDirectory) return Status{err::kNoEntry};
  std::shared_ptr<Node> node = AddFile(path, "");
  auto file = std::make_unique<FakeOpenFile>(*this, node, path);
  // The new file is locked from the start, so no other handle can lock it until this one closes.
  node->lockedBy = file.get();
  out = std::move(file);
  return {};
}

bool FakeFileSystem::MayFollowLink(const fs::path& link) {
  const std::shared_ptr<Node> node = Find(link);
  return node && !node->untrusted;
}

// Moves through Rename, so a failure set for "Rename" stops it as well. Rename leaves exactly one
// log line, the last, which is relabelled after success.
Status FakeFileSystem::RenameNew(const fs::path& from, const fs::path& to) {
  if (Find(to)) {
    Call("RenameNew", to);
    return Status{err::kExists};
  }
  if (Status renamed = Rename(from, to); !renamed.ok()) return renamed;
  log.back() = "RenameNew " + to.filename().string();
  return {};
}

Status FakeFileSystem::Remove(const fs::path& path) {
  if (Status s = Call("Remove", path); !s.ok()) return s;
  return names_.erase(Key(path)) ? Status{} : Status{err::kNoEntry};
}

// An existing target is replaced without an error. The moved node keeps its number, which shows a
// test that the file was replaced and not rewritten. Both the log and the fault match use the
// target's name.
Status FakeFileSystem::Rename(const fs::path& from, const fs::path& to) {
  if (Status s = Call("Rename", to); !s.ok()) return s;
  const auto it = names_.find(Key(from));
  if (it == names_.end()) return Status{err::kNoEntry};
  std::shared_ptr<Node> node = it->second;
  names_.erase(it);
  names_[Key(to)] = std::move(node);
  return {};
}

Status FakeFileSystem::ListDirectory(const fs::path& dir,
                                     const std::function<bool(std::string_view name)>& each) {
  if (Status s = Call("ListDirectory", dir); !s.ok()) return s;
  const std::shared_ptr<Node> node = Follow(dir);
  if (!node) return Status{err::kNoEntry};
  if (node->kind != FileKind::kDirectory) return Status{err::kNotADirectory};
  // Names returns a copy, so the callback may add or remove files while the listing runs. Stopping
  // early still counts as success.
  for (const std::string& name : Names(dir))
    if (!each(name)) break;
  return {};
}

namespace {

class FakeCopyCheck : public CopyCheck {
 public:
  FakeCopyCheck(FakeFileSystem& fs, FakeOpenFile& source, FakeOpenFile& copy)
      : fs_(fs), source_(source), copy_(copy) {}
  Status Grown(std::uint64_t) override { return {}; }
  // Compares complete contents once, at the end, which is why Grown has nothing to do. The log
  // line is added directly, so faults set with Fail do not apply here; copiesReadBackWrong forces
  // the mismatch instead.
  Status Finish() override {
    fs_.log.push_back("CheckCopy");
    if (fs_.copiesReadBackWrong || source_.node().bytes != copy_.node().bytes)
      return Status::Because("COPY DIFFERS", err::kDeviceError);
    return {};
  }

 private:
  FakeFileSystem& fs_;
  FakeOpenFile& source_;
  FakeOpenFile& copy_;
};

}  // namespace

// Both files must be handles opened by this class, as the casts are unchecked, and they must
// outlive the returned check.
std::unique_ptr<CopyCheck> FakeFileSystem::CheckCopy(OpenFile& source, OpenFile& copy) {
  return std::make_unique<FakeCopyCheck>(*this, static_cast<FakeOpenFile&>(source),
                                         static_cast<FakeOpenFile&>(copy));
}

// Copies from the source's current offset: with 10 bytes and offset 4, the last 6 are written. The
// clamp keeps substr from throwing if the file was truncated below the offset. The Read into skip
// moves the source's offset and lets a fault set for "Read" strike. The callback runs once, after
// the write, with the destination's offset, and its status becomes the result.
Status FakeFileSystem::CopyRest(OpenFile& from, OpenFile& to, const Moved& moved) {
  auto& source = static_cast<FakeOpenFile&>(from);
  const std::string& bytes = source.node().bytes;
  const std::uint64_t at = std::min<std::uint64_t>(source.offset(), bytes.size());
  std::string rest = bytes.substr(at);
  std::size_t got = 0;
  std::string skip(rest.size(), '\0');
  if (Status read = source.Read(skip, got); !read.ok()) return read;
  if (Status written = to.Write(rest); !written.ok()) return written;
  return moved ? moved(static_cast<FakeOpenFile&>(to).offset()) : Status{};
}

}  // namespace tova::test
