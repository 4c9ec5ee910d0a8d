/*
 * Sorts a directory's entries by name, ignoring ASCII case, and builds the whole listing as one
 * string, totalling the files on the way.
 */
#include "platform/listing_format.h"

#include <algorithm>
#include <cstdio>

namespace tova {
namespace {

std::string Grouped(std::uint64_t n) {
  std::string digits = std::to_string(n), out;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes where the digits left are a multiple of three: 1234567 gets one before the 2
    // and the 5.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

// Text already too wide comes back uncut; the test also keeps the unsigned subtraction from
// wrapping.
std::string RightAligned(const std::string& text, size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// Only a to z change, so accented UTF-8 letters still sort by case.
std::string Folded(std::string_view name) {
  std::string out(name);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

std::string EntryLine(const ListedEntry& e) {
  char when[32];
  std::snprintf(when, sizeof when, "%04d-%02d-%02d  %02d:%02d", e.year, e.month, e.day, e.hour,
                e.minute);
  // Both forms fill 14 columns, enough for 10,000,000,000; a longer size pushes its name right.
  const std::string size = e.directory ? "<DIR>         " : RightAligned(Grouped(e.size), 14);
  return std::string(when) + "    " + size + " " + e.name + "\n";
}

}  // namespace

std::string FormatListing(std::string_view dirName, std::vector<ListedEntry> entries) {
  // The PC's names know no case: the order does not either.
  std::stable_sort(entries.begin(), entries.end(), [](const ListedEntry& a, const ListedEntry& b) {
    return Folded(a.name) < Folded(b.name);
  });
  std::string out = " Directory of " + std::string(dirName) + "\n\n";
  std::uint64_t files = 0, bytes = 0;
  for (const ListedEntry& e : entries) {
    out += EntryLine(e);
    if (!e.directory) {
      ++files;
      bytes += e.size;
    }
  }
  out += RightAligned(std::to_string(files), 16) + " File(s) " + RightAligned(Grouped(bytes), 14) +
         " bytes\n";
  return out;
}

}  // namespace tova
