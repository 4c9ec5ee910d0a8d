#pragma once

#include <string>
#include <vector>

namespace tova::test {

// One row of the recorded bytes per key (tests/platform/data/*-keys.txt).
struct RecordedKey {
  std::string section;  // "emulator mode": "st keypad-transmit", "urxvt normal"
  std::string term;     // the TERM the terminal ran the recorder with
  std::string key;      // "Del", "S-F3", "C-End"
  std::string bytes;
};

// The rows of a file in tests/platform/data: "## emulator mode (TERM=name ...)" starts a
// section, then each row is a key's name and its bytes in hex.
std::vector<RecordedKey> ReadRecordedKeys(const std::string& file);

// The bytes of one key in one section; throws when the file has no such row.
std::string RecordedBytes(const std::vector<RecordedKey>& rows, const std::string& section,
                          const std::string& key);

}  // namespace tova::test
