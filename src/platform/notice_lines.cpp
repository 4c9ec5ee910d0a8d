#include "platform/notice_lines.h"

#include <algorithm>

namespace tova {
namespace {

// The pieces no line break may split: the words, except that an "x" between two is bound to
// both (a size) and what stands in parentheses is one piece.
std::vector<std::string> Pieces(std::string_view text) {
  std::vector<std::string> pieces;
  bool bindNext = false;
  bool inParentheses = false;
  for (size_t at = 0; at < text.size();) {
    const size_t end = std::min(text.find(' ', at), text.size());
    const std::string_view word = text.substr(at, end - at);
    at = end + 1;
    if (word.empty()) continue;
    if ((word == "x" || bindNext || inParentheses) && !pieces.empty())
      pieces.back() += " " + std::string(word);
    else
      pieces.emplace_back(word);
    bindNext = word == "x";
    if (word.starts_with('(')) inParentheses = true;
    if (word.ends_with(')')) inParentheses = false;
  }
  return pieces;
}

}  // namespace

std::vector<std::string> NoticeLines(std::string_view text, int width) {
  const size_t w = static_cast<size_t>(std::max(width, 1));
  std::vector<std::string> lines;
  for (const std::string& word : Pieces(text)) {
    if (!lines.empty() && lines.back().size() + 1 + word.size() <= w)
      lines.back() += " " + word;
    else
      lines.push_back(word.substr(0, w));
  }
  return lines;
}

}  // namespace tova
