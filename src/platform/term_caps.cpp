#include "platform/term_caps.h"

#include <curses.h>
#include <langinfo.h>
#include <term.h>

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace tova {
namespace {

// terminfo's string capability, or "" when the terminal has none. Padding ("$<5>") is for
// terminals on slow serial lines and is dropped.
std::string StringCap(const char* name) {
  char* s = tigetstr(const_cast<char*>(name));
  if (s == nullptr || s == reinterpret_cast<char*>(-1)) return {};
  std::string out = s;
  for (size_t at; (at = out.find("$<")) != std::string::npos;) {
    size_t end = out.find('>', at);
    out.erase(at, end == std::string::npos ? std::string::npos : end + 1 - at);
  }
  return out;
}

bool Set(const char* value) {
  return value != nullptr && *value != '\0';
}

}  // namespace

bool Utf8Charset(const char* codeset, const char* lcAll, const char* lcCtype, const char* lang) {
  if (codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0) return true;
  const char* name = Set(lcAll) ? lcAll : Set(lcCtype) ? lcCtype : Set(lang) ? lang : "";
  std::string lower;
  for (const char* c = name; *c != '\0'; ++c)
    if (*c != '-') lower += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
  return lower.find(".utf8") != std::string::npos;
}

TermCaps QueryTermCaps(int fd) {
  TermCaps caps;
  caps.utf8 = Utf8Charset(nl_langinfo(CODESET), std::getenv("LC_ALL"), std::getenv("LC_CTYPE"),
                          std::getenv("LANG"));
  int error = 0;
  if (setupterm(nullptr, fd, &error) != OK) {
    caps.colours = 8;
    caps.enterAlternate = "\x1b[?1049h";
    caps.leaveAlternate = "\x1b[?1049l";
    return caps;
  }
  caps.colours = tigetnum(const_cast<char*>("colors"));
  if (caps.colours < 0) caps.colours = 0;
  caps.blink = !StringCap("blink").empty();
  caps.cursorVisibility = !StringCap("civis").empty();
  caps.cursorShape = !StringCap("Ss").empty();
  // DECSCUSR 0 is the shape the user configured. terminfo's Se is no help here: for xterm and
  // tmux it names the steady block, which would leave every user with a block after the run.
  if (caps.cursorShape) caps.resetShape = "\x1b[0 q";
  caps.mouse = !StringCap("kmous").empty();
  caps.enterAlternate = StringCap("smcup");
  caps.leaveAlternate = StringCap("rmcup");
  del_curterm(cur_term);
  return caps;
}

}  // namespace tova
