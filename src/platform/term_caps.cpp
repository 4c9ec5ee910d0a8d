#include "platform/term_caps.h"

#include <curses.h>
#include <langinfo.h>
#include <term.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string_view>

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

bool NonEmpty(const char* value) {
  return value != nullptr && *value != '\0';
}

// The spellings of ech, el and rep the writer sends. xterm-256color and linux list ech and el
// like this and xterm-256color lists rep like this; tmux-256color and screen list el only. An
// entry that spells one otherwise (a padded or private form) is not sent it: the writer then
// writes blanks and glyphs as a terminal without it needs.
constexpr std::string_view kEch = "\x1b[%p1%dX";
constexpr std::string_view kEl = "\x1b[K";
// rep writes its character with %c, a single byte: the writer sends the glyph itself (UTF-8
// can take several bytes) and then only the repeat, CSI n-1 b.
constexpr std::string_view kRep = "%p1%c\x1b[%p2%{1}%-%db";

// The spellings of hpa, vpa and ri the writer sends: xterm-256color, tmux-256color, screen and
// linux all list them so; vt100 and its like list none, and get the other moves alone.
constexpr std::string_view kHpa = "\x1b[%i%p1%dG";
constexpr std::string_view kVpa = "\x1b[%i%p1%dd";
constexpr std::string_view kRi = "\x1bM";

// Terminals known to take the name of another, each told by what it sets in the environment of
// the programs it runs. A multiplexer is the program's terminal whatever TERM it is given: a
// user's configuration often names the outer terminal there.
struct Quirk {
  const char* variable;
  bool repeat;      // CSI n b works at all
  bool repeatUtf8;  // and after a glyph of several bytes
};
constexpr Quirk kQuirks[] = {
    // tmux (3.3a): repeats an ASCII character, and ignores CSI b after a UTF-8 one.
    {.variable = "TMUX", .repeat = true, .repeatUtf8 = false},
    // GNU screen: its own entries list no rep; none is sent whatever TERM says.
    {.variable = "STY", .repeat = false, .repeatUtf8 = false},
};

// The cursor's colour while the program runs: the PC's light grey, which shows on the black of
// every field and prompt, in the one Cs and Cr form the program sends (xterm-256color,
// tmux-256color, alacritty).
constexpr std::string_view kCs = "\x1b]12;%p1%s\a";
constexpr std::string_view kCr = "\x1b]112\a";
constexpr std::string_view kCursorColour = "\x1b]12;#aaaaaa\a";

// Terminals whose entry has no Cs but whose cursor needs help, told by TERM. urxvt 9.30 draws
// its cursor in the default foreground colour (black with its default colours, so invisible
// on black); it takes OSC 12 but no OSC 112, so a colour set could not be given back. In its
// reverse screen mode it draws the cursor in the default background instead, while cells of a
// colour of their own (all the screens have) keep it, and the mode is left exactly as found.
struct CursorQuirk {
  std::string_view termPrefix;
  std::string_view on;
  std::string_view off;
};
constexpr CursorQuirk kCursorQuirks[] = {
    {.termPrefix = "rxvt-unicode", .on = "\x1b[?5h", .off = "\x1b[?5l"},
};

// cup with the 7-bit or the 8-bit CSI; %i counts rows and columns from 1.
constexpr std::string_view kAnsiCup[] = {"\x1b[%i%p1%d;%p2%dH", "\x9b%i%p1%d;%p2%dH"};

}  // namespace

bool AnsiCursorAddressing(const std::string& cup) {
  for (std::string_view form : kAnsiCup)
    if (cup == form) return true;
  return false;
}

std::string NoAnsiCursorMessage(const char* term) {
  std::string name;
  // TERM is the user's, but its bytes go to the terminal: control bytes are not passed on.
  for (const char* c = term ? term : ""; *c != '\0'; ++c)
    name += std::isprint(static_cast<unsigned char>(*c)) ? *c : '?';
  return "tovacfg: the terminal '" + name +
         "' cannot place the cursor the ANSI way (its terminfo entry has no CSI row;col H), "
         "so the screens cannot be shown\n";
}

void ApplyQuirks(TermCaps& caps, const char* (*env)(const char*)) {
  for (const Quirk& q : kQuirks) {
    if (!NonEmpty(env(q.variable))) continue;
    caps.repeatChar = caps.repeatChar && q.repeat;
    caps.repeatUtf8 = caps.repeatUtf8 && q.repeatUtf8;
  }
}

void SetCursorContrast(TermCaps& caps, const std::string& cs, const std::string& cr,
                       const char* term) {
  caps.cursorContrastOn.clear();
  caps.cursorContrastOff.clear();
  if (cs == kCs && cr == kCr) {
    caps.cursorContrastOn = kCursorColour;
    caps.cursorContrastOff = kCr;
    return;
  }
  const std::string_view name = term ? term : "";
  for (const CursorQuirk& q : kCursorQuirks)
    if (name.starts_with(q.termPrefix)) {
      caps.cursorContrastOn = q.on;
      caps.cursorContrastOff = q.off;
    }
}

void SetEraseAndRepeat(TermCaps& caps, bool bce, const std::string& ech, const std::string& el,
                       const std::string& rep) {
  caps.backColourErase = bce;
  caps.eraseChars = ech == kEch;
  caps.eraseLine = el == kEl;
  caps.repeatChar = rep == kRep;
}

void SetMoveForms(TermCaps& caps, const std::string& hpa, const std::string& vpa,
                  const std::string& ri) {
  caps.moves.column = hpa == kHpa;
  caps.moves.row = vpa == kVpa;
  caps.moves.up = ri == kRi;
}

bool Utf8Charset(const char* codeset, const char* lcAll, const char* lcCtype, const char* lang) {
  if (codeset != nullptr && std::strcmp(codeset, "UTF-8") == 0) return true;
  const char* name = NonEmpty(lcAll)     ? lcAll
                     : NonEmpty(lcCtype) ? lcCtype
                     : NonEmpty(lang)    ? lang
                                         : "";
  std::string lower;
  for (const char* c = name; *c != '\0'; ++c)
    if (*c != '-') lower += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
  return lower.find(".utf8") != std::string::npos;
}

bool LocaleTakesUtf8() {
  return Utf8Charset(nl_langinfo(CODESET), std::getenv("LC_ALL"), std::getenv("LC_CTYPE"),
                     std::getenv("LANG"));
}

TermCaps QueryTermCaps(int fd) {
  TermCaps caps;
  caps.utf8 = LocaleTakesUtf8();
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
  caps.ansiCursor = AnsiCursorAddressing(StringCap("cup"));
  caps.enterAlternate = StringCap("smcup");
  caps.leaveAlternate = StringCap("rmcup");
  caps.wrapsOnNextGlyph =
      tigetflag(const_cast<char*>("am")) > 0 && tigetflag(const_cast<char*>("xenl")) > 0;
  SetEraseAndRepeat(caps, tigetflag(const_cast<char*>("bce")) > 0, StringCap("ech"),
                    StringCap("el"), StringCap("rep"));
  SetMoveForms(caps, StringCap("hpa"), StringCap("vpa"), StringCap("ri"));
  caps.keypadOn = StringCap("smkx");
  caps.keypadOff = StringCap("rmkx");
  caps.keys = LearnTerminfoKeys(StringCap);
  SetCursorContrast(caps, StringCap("Cs"), StringCap("Cr"), std::getenv("TERM"));
  ApplyQuirks(caps, [](const char* name) -> const char* { return std::getenv(name); });
  del_curterm(cur_term);
  return caps;
}

}  // namespace tova
