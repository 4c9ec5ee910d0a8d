#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tova {

// The members of one JSON object whose values are all strings, in their order, names and
// values decoded to UTF-8 (a \u escape of a lone surrogate is refused); error says at which
// byte and why the text is not such an object, and then members is empty.
struct JsonStringMembers {
  std::vector<std::pair<std::string, std::string>> members;
  std::string error;
};
JsonStringMembers ReadJsonStringObject(std::string_view text);

}  // namespace tova
