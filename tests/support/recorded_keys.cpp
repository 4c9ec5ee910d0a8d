/*
 * Parses a key recording into flat rows, each stamped with the heading above it, for a linear
 * lookup by section and key.
 */
#include "support/recorded_keys.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tova::test {

std::vector<RecordedKey> ReadRecordedKeys(const std::string& file) {
  std::ifstream in(std::string(TOVA_SOURCE_DIR "/tests/platform/data/") + file);
  std::vector<RecordedKey> rows;
  std::string section, term;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("## ")) {
      std::istringstream words(line.substr(3));
      std::string emulator, mode, termWord;
      words >> emulator >> mode >> termWord;
      section = emulator + " " + mode;
      // "(TERM=xterm," gives "xterm": the cut starts after the '=', and the loop drops the closing
      // punctuation. Without an '=', npos + 1 wraps to 0 and the whole word stays.
      term = termWord.substr(termWord.find('=') + 1);
      while (!term.empty() && (term.back() == ')' || term.back() == ',')) term.pop_back();
      continue;
    }
    if (line.empty() || line[0] == '#' || section.empty()) continue;
    std::istringstream words(line);
    RecordedKey r{section, term, "", ""};
    words >> r.key;
    // "1b 4f" becomes two bytes; a word that does not start as hex makes stoi throw.
    for (std::string hex; words >> hex;) r.bytes += static_cast<char>(std::stoi(hex, nullptr, 16));
    rows.push_back(r);
  }
  return rows;
}

std::string RecordedBytes(const std::vector<RecordedKey>& rows, const std::string& section,
                          const std::string& key) {
  for (const RecordedKey& r : rows)
    if (r.section == section && r.key == key) return r.bytes;
  throw std::runtime_error("no recorded row " + section + ": " + key);
}

}  // namespace tova::test
