#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tova {

// A JSON string holding UTF-8 text: quotes and backslashes escaped, and every control
// character as \u00XX, so the text can never end the string or reach a terminal raw.
std::string JsonString(std::string_view utf8);

// A JSON array of strings, on one line.
std::string JsonArray(const std::vector<std::string>& items);

// A JSON object of members in the order given, on one line; the values are JSON already.
std::string JsonObject(const std::vector<std::pair<std::string, std::string>>& members);

}  // namespace tova
