// Outside the platform folders nothing includes an operating system's header or names a call,
// a type or a constant of one: the rules and screens reach the system through interfaces, so a
// second platform writes its folder and touches nothing else.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "testkit/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Where the system is reached. The composition root picks the implementations, so it names them.
const std::set<std::string> kPlatformDirs = {"platform", "posix", "windows"};
const std::set<std::string> kCompositionRoot = {"app/main.cpp"};

// Files that still call the system themselves, until they are moved onto the interfaces. A file
// that no longer does must leave the list, so that it cannot slip back. None is left.
const std::set<std::string> kNotYetMoved = {};

struct Rule {
  const char* what;
  std::regex pattern;
};

const std::vector<Rule>& Rules() {
  static const std::vector<Rule> rules = {
      {"an operating system's header",
       std::regex(R"(#\s*include\s*<(unistd|fcntl|signal|poll|termios|dirent|spawn|pthread|pwd|)"
                  R"(grp|dlfcn|langinfo|libgen|utime|term|curses|ncurses|windows|winsock2|io|)"
                  R"(direct|sys/[^>]+|netinet/[^>]+|arpa/[^>]+)(\.h)?>)")},
      {"a POSIX call",
       std::regex(R"(((?:^|[^\w.>:])|(?:^|[^\w])::)(open|openat|close|read|write|pread|pwrite|)"
                  R"(lseek|stat|fstat|lstat|unlink|rename|renameat2|link|symlink|readlink|fsync|)"
                  R"(fdatasync|ftruncate|fchmod|fchown|futimens|utimensat|flock|fcntl|ioctl|)"
                  R"(opendir|readdir|closedir|getpid|geteuid|usleep|nanosleep|isatty|pipe|pipe2|)"
                  R"(dup2|poll|kill|sigaction|pthread_sigmask|sigemptyset|sigfillset|tcgetattr|)"
                  R"(tcsetattr|fork|execvp|waitpid|copy_file_range|posix_fadvise|statvfs|access|)"
                  R"(faccessat|mkdtemp|mkstemp)\s*\()")},
      {"a POSIX type",
       std::regex(R"(\b(ssize_t|off_t|off64_t|pid_t|uid_t|gid_t|mode_t|sigset_t|sig_atomic_t|)"
                  R"(timespec|DIR|dirent|termios|winsize|pollfd|HANDLE|DWORD)\b|)"
                  R"(\bstruct\s+(stat|sigaction)\b)")},
      {"a POSIX constant", std::regex(R"(\b(O_[A-Z]+|S_IS[A-Z]+|SIG[A-Z0-9_]+|LOCK_(EX|SH|NB|UN)|)"
                                      R"(STD(IN|OUT|ERR)_FILENO|PATH_MAX|UTIME_OMIT|AT_FDCWD)\b)")},
      {"an errno value (the program's codes are err::)",
       std::regex(R"(\berrno\b|\bE(PERM|NOENT|INTR|IO|NXIO|BADF|AGAIN|WOULDBLOCK|NOMEM|ACCES|)"
                  R"(BUSY|EXIST|XDEV|NODEV|NOTDIR|ISDIR|INVAL|NFILE|MFILE|TXTBSY|FBIG|NOSPC|)"
                  R"(ROFS|MLINK|PIPE|NAMETOOLONG|NOLCK|NOSYS|LOOP|OPNOTSUPP|NOTSUP|TIMEDOUT|)"
                  R"(STALE|DQUOT|NOMEDIUM|CHILD)\b)")},
  };
  return rules;
}

// The code without its comments and the text of its string and character literals, so that
// words about the system ("a stat() of the name") do not count.
std::string CodeOnly(const std::string& text) {
  std::string code;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text.compare(i, 2, "//") == 0) {
      i = text.find('\n', i);
      if (i == std::string::npos) break;
      code += '\n';
    } else if (text.compare(i, 2, "/*") == 0) {
      i = text.find("*/", i + 2);
      if (i == std::string::npos) break;
      ++i;
    } else if (text[i] == 'R' && text.compare(i, 2, "R\"") == 0) {
      const size_t open = text.find('(', i);
      const std::string close = ")" + text.substr(i + 2, open - i - 2) + "\"";
      i = text.find(close, open);
      if (i == std::string::npos) break;
      i += close.size() - 1;
      code += "\"\"";
    } else if ((text[i] == '"' || text[i] == '\'') && !(i > 0 && std::isalnum(text[i - 1]))) {
      const char quote = text[i];
      for (++i; i < text.size() && text[i] != quote; ++i)
        if (text[i] == '\\') ++i;
      code += "\"\"";
    } else {
      code += text[i];
    }
  }
  return code;
}

// "<line>: <what>" for everything of the system the file names.
std::vector<std::string> SystemNames(const std::string& text) {
  std::vector<std::string> found;
  // An include keeps its <...> through CodeOnly; "..." includes are the program's own.
  const std::string code = CodeOnly(text);
  for (const Rule& rule : Rules()) {
    for (std::sregex_iterator it(code.begin(), code.end(), rule.pattern), end; it != end; ++it) {
      const auto line = std::count(code.begin(), code.begin() + it->position(), '\n') + 1;
      found.push_back(std::to_string(line) + ": " + rule.what + " (" + it->str() + ")");
    }
  }
  return found;
}

std::vector<std::string> PortableFiles() {
  const fs::path src = fs::path(TOVA_SOURCE_DIR) / "src";
  std::vector<std::string> files;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(src)) {
    if (!e.is_regular_file()) continue;
    const std::string ext = e.path().extension().string();
    if (ext != ".cpp" && ext != ".h") continue;
    const fs::path rel = e.path().lexically_relative(src);
    if (kPlatformDirs.count(rel.begin()->string()) || kCompositionRoot.count(rel.string()))
      continue;
    files.push_back(rel.generic_string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

TEST(OsCalls, NoneOutsideThePlatformFolders) {
  const std::vector<std::string> files = PortableFiles();
  ASSERT_GT(files.size(), 50u);
  for (const std::string& file : files) {
    const std::vector<std::string> found =
        SystemNames(tova::test::ReadFile(fs::path(TOVA_SOURCE_DIR) / "src" / file));
    if (kNotYetMoved.count(file)) {
      EXPECT_FALSE(found.empty()) << file << " calls the system no more: take it off the list";
      continue;
    }
    for (const std::string& f : found) ADD_FAILURE() << "src/" << file << ":" << f;
  }
  for (const std::string& file : kNotYetMoved)
    EXPECT_TRUE(std::find(files.begin(), files.end(), file) != files.end()) << file << " is gone";
}

// The scan sees what it should and nothing it should not: each line is one case.
TEST(OsCalls, TheScanTellsCodeFromWords) {
  struct Case {
    const char* text;
    bool names;
  };
  const Case cases[] = {
      {"#include <unistd.h>", true},
      {"#include <sys/stat.h>", true},
      {"#include <windows.h>", true},
      {"#include <string_view>", false},
      {"#include \"posix/unique_fd.h\"", false},
      {"  const int fd = ::open(path.c_str(), O_RDONLY);", true},
      {"  if (fsync(fd) != 0) return;", true},
      {"  struct stat st {};", true},
      {"  ssize_t n = 0;", true},
      {"  return Status{ENOSPC};", true},
      {"  if (errno == EINTR) continue;", true},
      {"  out.write(bytes.data(), 4);  in.read(buf, 1);", false},
      {"  fs::rename(a, b); std::remove(a); file.Write(x);", false},
      {"// a stat() or open() of the name, ENOENT", false},
      {"  Say(\"cannot open(2) the file: ENOENT\");", false},
      {"  return Status{err::kDiskFull};", false},
  };
  for (const Case& c : cases) EXPECT_EQ(!SystemNames(c.text).empty(), c.names) << c.text;
}

}  // namespace
