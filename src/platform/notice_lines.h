#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tova {

// A one-line message broken at its blanks into lines of at most width characters, so that all
// of it shows on a narrow terminal. A size ("80 x 25") and what stands in parentheses stay on
// one line where they fit; a piece longer than the width is cut.
std::vector<std::string> NoticeLines(std::string_view text, int width);

}  // namespace tova
