#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tova::test {

// The settings listing of the default table, byte for byte, typed in line by line.
std::string DefaultListing();

// A listing cut at its CR LF line ends (the ends dropped).
std::vector<std::string> ListingLines(std::string_view bytes);

}  // namespace tova::test
