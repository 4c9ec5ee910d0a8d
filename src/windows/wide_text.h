#pragma once

#include <string>
#include <string_view>

namespace tova {

// UTF-8 to the system's UTF-16 and back; what is not UTF-8 (or not UTF-16) becomes U+FFFD.
std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view utf16);

}  // namespace tova
