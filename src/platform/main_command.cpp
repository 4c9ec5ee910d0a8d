/*
 * Turns a setting into words, a program name into candidate paths, and finally the process into
 * that program. ExecMainCommand tries the paths in order and comes back only with an errno; its
 * command must hold at least one word, which MainCommand ensures by its default.
 */
#include "platform/main_command.h"

#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <utility>

namespace tova {

std::vector<std::string> MainCommand(const char* tovaMain) {
  constexpr std::string_view kBlanks = " \t\n";
  std::vector<std::string> words;
  std::string_view rest = tovaMain ? tovaMain : "";
  for (;;) {
    size_t start = rest.find_first_not_of(kBlanks);
    if (start == std::string_view::npos) break;
    size_t end = rest.find_first_of(kBlanks, start);
    words.emplace_back(rest.substr(start, end - start));
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end);
  }
  if (words.empty()) words.push_back("./TOVA.EXE");
  return words;
}

std::vector<std::string> ProgramCandidates(const std::string& name, const char* searchPath) {
  if (name.find('/') != std::string::npos) return {name};
  std::vector<std::string> files;
  std::string_view rest = searchPath ? searchPath : "/bin:/usr/bin";
  for (;;) {
    size_t colon = rest.find(':');
    // With no colon left, npos takes all the rest. For X, "/opt/:" gives /opt/X, then ./X from the
    // empty entry after the colon.
    std::string_view dir = rest.substr(0, colon);
    if (dir.empty()) dir = ".";
    std::string file(dir);
    if (dir.back() != '/') file += '/';
    file += name;
    files.push_back(std::move(file));
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  return files;
}

namespace {

// Errors that mean "not in this directory": the search goes on to the next one.
bool NotHere(int error) {
  return error == ENOENT || error == ENOTDIR || error == ESTALE || error == ENODEV ||
         error == ETIMEDOUT;
}

}  // namespace

int ExecMainCommand(const std::vector<std::string>& command, const char* searchPath) {
  std::vector<char*> argv;
  // These pointers borrow the text of command, which must stay unchanged until execv; the cast is
  // there because execv's parameter type lacks const.
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  int error = ENOENT;
  bool denied = false;
  for (const std::string& file : ProgramCandidates(command.front(), searchPath)) {
    // A successful call never returns, so what follows handles failure only.
    execv(file.c_str(), argv.data());
    error = errno;
    if (error == EACCES) {
      denied = true;  // a file is there but may not be run: said unless another one runs
    } else if (!NotHere(error)) {
      return error;
    }
  }
  return denied ? EACCES : error;
}

}  // namespace tova
