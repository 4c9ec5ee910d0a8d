/*
 * Builds one-line JSON text by appending to a string. JsonArray and JsonObject pass their strings
 * and member names through JsonString, which does the escaping, while member values go in as they
 * are.
 */
#include "app/json_text.h"

#include <cstdio>

namespace tova {

std::string JsonString(std::string_view utf8) {
  std::string out = "\"";
  for (char ch : utf8) {
    // Compared unsigned: where char is signed, UTF-8 bytes from 0x80 up would be negative and be
    // taken for control characters below 0x20.
    const auto byte = static_cast<unsigned char>(ch);
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += ch;
    } else if (byte < 0x20 || byte == 0x7F) {
      char code[8];
      std::snprintf(code, sizeof code, "\\u%04X", byte);
      out += code;
    } else {
      out += ch;
    }
  }
  return out + "\"";
}

std::string JsonArray(const std::vector<std::string>& items) {
  std::string out = "[";
  // A size above 1 means an item already follows the bracket, so the first item gets no comma.
  for (const std::string& item : items) out += (out.size() > 1 ? "," : "") + JsonString(item);
  return out + "]";
}

std::string JsonObject(const std::vector<std::pair<std::string, std::string>>& members) {
  std::string out = "{";
  for (const auto& [name, value] : members)
    out += (out.size() > 1 ? "," : "") + JsonString(name) + ":" + value;
  return out + "}";
}

}  // namespace tova
