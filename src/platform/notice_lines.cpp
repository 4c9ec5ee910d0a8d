#include "platform/notice_lines.h"

#include <algorithm>

namespace tova {
namespace {

// The words of the text; an "x" between two others is bound to both, so that a size is one.
std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  bool bindNext = false;
  for (size_t at = 0; at < text.size();) {
    const size_t end = std::min(text.find(' ', at), text.size());
    const std::string_view word = text.substr(at, end - at);
    at = end + 1;
    if (word.empty()) continue;
    if ((word == "x" || bindNext) && !words.empty()) {
      words.back() += " " + std::string(word);
      bindNext = word == "x";
    } else {
      words.emplace_back(word);
    }
  }
  return words;
}

}  // namespace

std::vector<std::string> NoticeLines(std::string_view text, int width) {
  const size_t w = static_cast<size_t>(std::max(width, 1));
  std::vector<std::string> lines;
  for (const std::string& word : Words(text)) {
    if (!lines.empty() && lines.back().size() + 1 + word.size() <= w)
      lines.back() += " " + word;
    else
      lines.push_back(word.substr(0, w));
  }
  return lines;
}

}  // namespace tova
