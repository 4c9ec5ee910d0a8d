/*
 * Packs a click's cell into a six-byte key string and reads it back: two marker bytes, then row
 * and column.
 */
#include "screen/click.h"

#include <algorithm>

namespace tova {
namespace {

constexpr char kMarker = '\xFF';
constexpr size_t kLength = 6;

void PutNumber(std::string& out, int n) {
  n = std::clamp(n, 0, 0xFFFF);
  out += static_cast<char>(n >> 8);
  out += static_cast<char>(n & 0xFF);
}

int NumberAt(std::string_view key, size_t at) {
  // High byte first: column 200 is stored as 0x00 0xC8, and unsigned char keeps 0xC8 from turning
  // negative.
  return static_cast<unsigned char>(key[at]) << 8 | static_cast<unsigned char>(key[at + 1]);
}

}  // namespace

std::string ClickKey(int row, int col) {
  std::string key{'\0', kMarker};
  PutNumber(key, row);
  PutNumber(key, col);
  return key;
}

std::optional<ClickCell> ClickOf(std::string_view key) {
  if (key.size() != kLength || key[0] != '\0' || key[1] != kMarker) return std::nullopt;
  return ClickCell{NumberAt(key, 2), NumberAt(key, 4)};
}

}  // namespace tova
