/*
 * Drives a private tmux server by running the tmux command line once for each request and reading
 * what it prints. The constructor builds one shell command for the pane and starts the server, its
 * options and the session in a single call; after that, typing goes through send-keys and reading
 * through capture-pane or display. Waiting is polling, with a fresh capture at each try. The exit
 * status takes its own path, through a file that a shell in the pane writes and ExitStatus()
 * reads.
 */
#include "e2e/tmux_session.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <thread>

#include "posix/spawn.h"
#include "posix/unique_fd.h"
#include "posix/wait_exit.h"
#include "screen/cp437.h"
#include "support/wait.h"

namespace tova::test {
namespace {

// Wraps s in single quotes, where a shell expands nothing. A quote inside closes the string, adds
// an escaped quote and opens it again: it's becomes 'it'\''s'. An empty string becomes '' and so
// stays an argument.
std::string ShellQuote(std::string_view s) {
  std::string out = "'";
  for (char c : s) {
    if (c == '\'')
      out += "'\\''";
    else
      out += c;
  }
  return out + "'";
}

// A final newline adds no empty line, but blank lines in between are kept: "a\n\nb\n" gives "a",
// "" and "b".
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Splits UTF-8 text into code points, each kept as its bytes.
std::vector<std::string> CodePoints(std::string_view s) {
  std::vector<std::string> out;
  for (size_t i = 0; i < s.size();) {
    auto b = static_cast<unsigned char>(s[i]);
    // The lead byte tells the length: 0xE2 starts a 3-byte sequence. A sequence cut short at the
    // end is taken as far as it goes, since substr stops at the end of the text.
    size_t n = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    out.emplace_back(s.substr(i, n));
    i += n;
  }
  return out;
}

void Sleep(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Applies one SGR parameter list to the current colours.
void ApplySgr(const std::vector<int>& p, TmuxSession::Cell& st) {
  if (p.empty()) {
    st = TmuxSession::Cell{};
    return;
  }
  for (size_t i = 0; i < p.size(); ++i) {
    int v = p[i];
    if (v == 0) {
      st = TmuxSession::Cell{};
    } else if (v == 1) {
      st.bold = true;
    } else if (v == 22) {
      st.bold = false;
    } else if (v == 5) {
      st.blink = true;
    } else if (v == 25) {
      st.blink = false;
    } else if (v >= 30 && v <= 37) {
      st.fg = v - 30;
    } else if (v == 39) {
      st.fg = -1;
    } else if (v >= 40 && v <= 47) {
      st.bg = v - 40;
    } else if (v == 49) {
      st.bg = -1;
    } else if (v >= 90 && v <= 97) {
      // The bright colours follow the eight normal ones: 91 becomes 9.
      st.fg = v - 90 + 8;
    } else if (v >= 100 && v <= 107) {
      st.bg = v - 100 + 8;
    } else if ((v == 38 || v == 48) && i + 2 < p.size() && p[i + 1] == 5) {
      (v == 38 ? st.fg : st.bg) = p[i + 2];
      // Steps over the mode and the index, which would otherwise be read as attributes: in 38;5;1
      // the 5 would turn on blinking and the 1 bold.
      i += 2;
    } else if ((v == 38 || v == 48) && i + 4 < p.size() && p[i + 1] == 2) {
      i += 4;  // direct colour: not used by the program
    }
  }
}

namespace fs = std::filesystem;

// Sets apart the sessions of one process; the process id in the socket name sets apart test
// programs running side by side.
std::atomic<int> counter{0};

}  // namespace

std::string RunProgram(const std::vector<std::string>& argv, int* status) {
  // Output goes through an unlinked temporary file, not a pipe: a program that leaves a
  // daemon behind (tmux starting its server) would hold a pipe open for ever.
  char name[] = "/tmp/tova-e2e-out-XXXXXX";
  const posix::UniqueFd out(mkostemp(name, O_CLOEXEC));
  if (!out) throw std::runtime_error("mkstemp");
  // The open descriptor keeps the file alive, and nothing is left in /tmp whatever happens next.
  unlink(name);
  pid_t pid = 0;
  // Its errors go where ours do.
  const int rc = posix::Spawn(argv, {.out = out.get(), .err = STDERR_FILENO}, {}, pid);
  const posix::Exit exit = rc == 0 ? posix::WaitExit(pid) : posix::Exit{};
  std::string text;
  char buf[4096];
  ssize_t n;
  // The program's writes moved the file offset it shares with this descriptor, so reading has to
  // go back to the start.
  lseek(out.get(), 0, SEEK_SET);
  while ((n = read(out.get(), buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
  // 127 stands for a program that could not be started, as in a shell, and 128 for one that ended
  // without an exit code.
  if (status) *status = rc != 0 ? 127 : exit.code >= 0 ? exit.code : 128;
  return text;
}

std::string Glyphs(std::string_view cp437) {
  std::string out;
  // The cast keeps bytes from 0x80 up positive where char is signed.
  for (char c : cp437) out += EncodeUtf8(Cp437ToUnicode(static_cast<uint8_t>(c)));
  return out;
}

TmuxSession::TmuxSession(std::vector<std::string> argv, Options o) {
  socket_ = "tova_e2e_" + std::to_string(getpid()) + "_" + std::to_string(counter++);
  // env -i drops the test runner's environment, so the program sees only the variables named
  // below, and exec leaves no extra shell waiting around it.
  std::string command = "exec env -i";
  const char* path = std::getenv("PATH");
  command += " " + ShellQuote(std::string("PATH=") + (path ? path : "/usr/bin:/bin"));
  command += " HOME=" + ShellQuote(o.workDir.string());
  command += " TERM=" + ShellQuote(o.term) + " LANG=" + ShellQuote(o.lang);
  for (const std::string& e : o.env) command += " " + ShellQuote(e);
  // tmux 3.3 can lose the exit status of a pane whose output ends before it reaps the process:
  // a shell in between notes it in a file of the session's own.
  statusFile_ = fs::temp_directory_path() / (socket_ + ".status");
  // ExitStatus() takes the first line it can read, so a file left under the same name would pass
  // for this program's result.
  fs::remove(statusFile_);
  // The status file becomes $0 of the small script and the program with its arguments "$@", so the
  // script text is fixed and arguments with blanks stay whole.
  command +=
      " sh -c " + ShellQuote("\"$@\"; echo $? > \"$0\"") + " " + ShellQuote(statusFile_.string());
  for (const std::string& a : argv) command += " " + ShellQuote(a);
  int status = 0;
  // One call with ";" between the commands has the options in force before the pane exists.
  // remain-on-exit keeps the pane after the program ends, so that its last screen can still be
  // captured and Ended() has a pane to ask about.
  Tmux({"-f",
        "/dev/null",
        "start-server",
        ";",
        "set",
        "-s",
        "escape-time",
        "10",
        ";",
        "set",
        "-g",
        "remain-on-exit",
        "on",
        ";",
        "new-session",
        "-d",
        "-s",
        "t",
        "-x",
        std::to_string(o.cols),
        "-y",
        std::to_string(o.rows),
        "-c",
        o.workDir.string(),
        command},
       &status);
  if (status != 0) throw std::runtime_error("tmux did not start");
  alive_ = true;
}

TmuxSession::~TmuxSession() {
  KillServer();
  std::error_code ignored;
  // The overload with an error code does not throw on a file system error, which a destructor must
  // not let out.
  fs::remove(statusFile_, ignored);
}

std::string TmuxSession::Tmux(std::vector<std::string> args, int* status) {
  std::vector<std::string> argv{"tmux", "-L", socket_};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunProgram(argv, status);
}

void TmuxSession::Keys(std::initializer_list<std::string> names) {
  for (const std::string& k : names) {
    Tmux({"send-keys", "-t", "t", k});
    Sleep(15);
  }
}

void TmuxSession::Text(std::string_view literal) {
  Tmux({"send-keys", "-t", "t", "-l", std::string(literal)});
}

void TmuxSession::Bytes(std::initializer_list<int> bytes) {
  std::vector<std::string> args{"send-keys", "-t", "t", "-H"};
  for (int b : bytes) {
    char hex[3];
    // The mask keeps the value to two digits, which with the final NUL fill the buffer: 5 becomes
    // "05".
    snprintf(hex, sizeof hex, "%02x", b & 0xff);
    args.emplace_back(hex);
  }
  Tmux(args);
}

void TmuxSession::Escape() {
  Tmux({"send-keys", "-t", "t", "Escape"});
  Sleep(120);
}

std::vector<std::string> TmuxSession::Lines() {
  return SplitLines(Tmux({"capture-pane", "-p", "-t", "t"}));
}

std::string TmuxSession::Dump() {
  std::string out;
  for (const std::string& line : Lines()) out += line + "\n";
  return out;
}

std::string TmuxSession::Row(int row) {
  std::vector<std::string> lines = Lines();
  // A row outside the capture reads as empty, so callers that poll need no check of their own.
  return row >= 1 && row <= static_cast<int>(lines.size()) ? lines[row - 1] : std::string();
}

bool TmuxSession::WaitFor(std::string_view text, std::chrono::milliseconds timeout) {
  return WaitUntil(
      [&] {
        for (const std::string& line : Lines())
          if (line.find(text) != std::string::npos) return true;
        return false;
      },
      timeout);
}

bool TmuxSession::WaitForAt(int row, int col, std::string_view text,
                            std::chrono::milliseconds timeout) {
  // Compares by code point, because a box-drawing glyph takes three bytes but one column. The
  // index matches the column as long as each code point to the left fills one cell.
  const std::vector<std::string> want = CodePoints(text);
  return WaitUntil(
      [&] {
        std::vector<std::string> cells = CodePoints(Row(row));
        // Seven code points wanted at column 5 need a row of at least 4 + 7 = 11; a shorter row is
        // no match and is not indexed.
        bool match = col - 1 + want.size() <= cells.size();
        for (size_t i = 0; match && i < want.size(); ++i) match = cells[col - 1 + i] == want[i];
        return match;
      },
      timeout);
}

std::vector<std::vector<TmuxSession::Cell>> TmuxSession::Styled() {
  std::vector<std::vector<Cell>> rows;
  // Declared outside the row loop, so colours still in force at the end of one row carry over to
  // the next.
  Cell state;
  for (const std::string& line : SplitLines(Tmux({"capture-pane", "-p", "-e", "-t", "t"}))) {
    std::vector<Cell>& row = rows.emplace_back();
    for (size_t i = 0; i < line.size();) {
      if (line[i] == '\x1b' && i + 1 < line.size() && line[i + 1] == '[') {
        // Finds the letter that ends the escape sequence. Only those ending in m change the state;
        // the others are skipped and add no cell.
        size_t end = line.find_first_of("ABCDEFGHJKSTfmhl", i + 2);
        if (end == std::string::npos) break;
        if (line[end] == 'm') {
          std::vector<int> params;
          std::string num;
          for (size_t k = i + 2; k <= end; ++k) {
            if (line[k] == ';' || line[k] == ':' || k == end) {
              // An omitted parameter counts as 0, so ESC[;1m resets and then sets bold.
              params.push_back(num.empty() ? 0 : std::atoi(num.c_str()));
              num.clear();
            } else {
              num += line[k];
            }
          }
          if (end == i + 2) params.clear();
          ApplySgr(params, state);
        }
        i = end + 1;
        continue;
      }
      auto b = static_cast<unsigned char>(line[i]);
      size_t n = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
      Cell c = state;
      c.glyph = line.substr(i, n);
      row.push_back(c);
      i += n;
    }
  }
  return rows;
}

TmuxSession::CursorState TmuxSession::Cursor() {
  std::string s = Tmux({"display", "-p", "-t", "t", "#{cursor_x},#{cursor_y},#{cursor_flag}"});
  int x = 0, y = 0, flag = 0;
  sscanf(s.c_str(), "%d,%d,%d", &x, &y, &flag);
  // tmux counts cells from 0, CursorState from 1.
  return {y + 1, x + 1, flag != 0};
}

bool TmuxSession::Ended() {
  // Tests only the first character, as the answer ends in a newline.
  return Tmux({"display", "-p", "-t", "t", "#{pane_dead}"}).rfind("1", 0) == 0;
}

// Waits for a whole line and not just for the file, because the shell's redirection creates it
// empty before echo writes. Gives -1 when no status turns up in time.
int TmuxSession::ExitStatus() {
  std::string status;
  WaitUntil([&] {
    std::ifstream in(statusFile_);
    return static_cast<bool>(std::getline(in, status));
  });
  return status.empty() ? -1 : std::atoi(status.c_str());
}

bool TmuxSession::WaitForEnd(std::chrono::milliseconds timeout) {
  return WaitUntil([&] { return Ended(); }, timeout);
}

void TmuxSession::KillServer() {
  // Makes a second call harmless: a test may stop the server itself, and the destructor calls this
  // again.
  if (!alive_) return;
  Tmux({"kill-server"});
  alive_ = false;
}

}  // namespace tova::test
