#pragma once

#include <string>
#include <vector>

namespace tova {

// A key as the terminal's terminfo entry says it sends it: the bytes, and the key text a PC
// gives for that key.
struct LearnedKey {
  std::string bytes;
  std::string key;
  bool operator==(const LearnedKey&) const = default;
};

// The keys terminfo names for the editing, cursor and function keys (kdch1, kich1, khome,
// kend, kpp, knp, the arrows, kf1-kf10, kcbt, kent and the shifted kDC, kIC, kHOM, kEND, kPRV,
// kNXT, kLFT, kRIT), read by `cap` ("" for a capability the entry does not have). Only
// sequences that begin with Esc are taken, and none that a mouse report begins with.
std::vector<LearnedKey> LearnTerminfoKeys(std::string (*cap)(const char* name));

}  // namespace tova
