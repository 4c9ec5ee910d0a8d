#include "platform/terminfo_keys.h"

#include <string_view>

#include "screen/keys.h"

namespace tova {
namespace {

struct KeyCap {
  const char* name;
  int scan;  // 0: Enter
};

// Shift with an editing or cursor key is that key on the PC.
using namespace scan;
constexpr KeyCap kKeyCaps[] = {
    {"kdch1", kDel},     {"kich1", kIns},  {"khome", kHome}, {"kend", kEnd},   {"kpp", kPgUp},
    {"knp", kPgDn},      {"kcuu1", kUp},   {"kcud1", kDown}, {"kcub1", kLeft}, {"kcuf1", kRight},
    {"kf1", kF1},        {"kf2", kF1 + 1}, {"kf3", kF1 + 2}, {"kf4", kF1 + 3}, {"kf5", kF1 + 4},
    {"kf6", kF1 + 5},    {"kf7", kF1 + 6}, {"kf8", kF1 + 7}, {"kf9", kF1 + 8}, {"kf10", kF10},
    {"kcbt", kShiftTab}, {"kent", 0},      {"kDC", kDel},    {"kIC", kIns},    {"kHOM", kHome},
    {"kEND", kEnd},      {"kPRV", kPgUp},  {"kNXT", kPgDn},  {"kLFT", kLeft},  {"kRIT", kRight},
};

// A lone Esc is the Esc key, a sequence of other bytes typed text (some entries name
// Backspace as the left arrow); and the mouse reports (CSI M, CSI <) stay the mouse's.
bool Learnable(std::string_view bytes) {
  return bytes.size() >= 2 && bytes[0] == '\x1b' && !bytes.starts_with("\x1b[M") &&
         !bytes.starts_with("\x1b[<");
}

}  // namespace

std::vector<LearnedKey> LearnTerminfoKeys(std::string (*cap)(const char* name)) {
  std::vector<LearnedKey> keys;
  for (const KeyCap& k : kKeyCaps) {
    std::string bytes = cap(k.name);
    if (Learnable(bytes)) keys.push_back({std::move(bytes), k.scan ? ExtendedKey(k.scan) : "\r"});
  }
  return keys;
}

}  // namespace tova
