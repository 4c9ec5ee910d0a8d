#include "platform/command_line_quote.h"

namespace tova {

std::wstring QuoteArgument(std::wstring_view argument) {
  if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring_view::npos)
    return std::wstring(argument);
  std::wstring out = L"\"";
  size_t backslashes = 0;
  for (wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes are literal unless a quote follows them: then each is doubled and the quote
    // escaped.
    out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    out += c;
  }
  // Before the closing quote, every one is doubled.
  out.append(backslashes * 2, L'\\');
  return out + L'"';
}

std::wstring JoinCommandLine(const std::vector<std::wstring>& words) {
  std::wstring line;
  for (size_t i = 0; i < words.size(); ++i) {
    if (i > 0) {
      line += L' ' + QuoteArgument(words[i]);
      continue;
    }
    const bool blank = words[i].empty() || words[i].find_first_of(L" \t") != std::wstring::npos;
    line += blank ? L'"' + words[i] + L'"' : words[i];
  }
  return line;
}

}  // namespace tova
