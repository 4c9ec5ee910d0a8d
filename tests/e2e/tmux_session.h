#pragma once

#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace tova::test {

// Runs a command in a private tmux server (its own socket, no user configuration) in a pane of
// a fixed size, and lets a test type into it and read what it shows.
class TmuxSession {
 public:
  struct Options {
    std::filesystem::path workDir = ".";
    std::vector<std::string> env;  // NAME=value, added to a minimal environment
    std::string term = "tmux-256color";
    std::string lang = "C.UTF-8";
    int cols = 80;
    int rows = 25;
  };

  // argv[0] is the program; nothing passes through a shell unquoted.
  TmuxSession(std::vector<std::string> argv, Options options);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // Named keys as tmux knows them (Enter, Escape, F1, BTab, IC, DC, C-Left, M-a, ...), each sent
  // on its own so that no two run together into one read.
  void Keys(std::initializer_list<std::string> names);
  void Text(std::string_view literal);  // typed literally (UTF-8)
  void Bytes(std::initializer_list<int> bytes);
  // A lone Esc, then a pause past the program's Esc delay so that what follows is not Alt-.
  void Escape();

  // The pane's text, one UTF-8 string a row (rows count from 1 in Row()).
  std::vector<std::string> Lines();
  std::string Row(int row);
  // The pane's text as one string, for failure messages.
  std::string Dump();
  // Polls the pane until text appears anywhere (or at row/col, 1-based); false on timeout.
  bool WaitFor(std::string_view text, std::chrono::milliseconds timeout = std::chrono::seconds(10));
  bool WaitForAt(int row, int col, std::string_view text,
                 std::chrono::milliseconds timeout = std::chrono::seconds(10));

  struct Cell {
    std::string glyph;  // UTF-8
    int fg = -1;        // -1 default, 0-15 (8-15 the bright ones)
    int bg = -1;
    bool bold = false;
    bool blink = false;
  };
  // The pane with colours, row by row (1-based via [row - 1][col - 1]).
  std::vector<std::vector<Cell>> Styled();

  struct CursorState {
    int row;  // 1-based
    int col;
    bool visible;
  };
  CursorState Cursor();

  // Whether the program has ended, and its exit status once it has (128 + the signal's number
  // when a signal ended it).
  bool Ended();
  int ExitStatus();
  bool WaitForEnd(std::chrono::milliseconds timeout = std::chrono::seconds(10));

  // Stops the tmux server and with it the terminal the program runs on.
  void KillServer();
  const std::string& socket() const { return socket_; }

  // Any tmux command on this server ("display", "-p", "-t", "t", "#{pane_pid}").
  std::string Tmux(std::vector<std::string> args, int* status = nullptr);

 private:
  std::string socket_;
  std::filesystem::path statusFile_;  // the exit status, written when the program ends
  bool alive_ = false;
};

// Runs argv without a shell and returns its standard output; status gets the exit status.
std::string RunProgram(const std::vector<std::string>& argv, int* status = nullptr);

// The UTF-8 glyphs of code page 437 bytes, as the terminal shows them.
std::string Glyphs(std::string_view cp437);

}  // namespace tova::test
