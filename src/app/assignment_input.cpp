/*
 * Turns text into name and value pairs, each kept with the text that a message about it needs. A
 * line of input goes through the same split at '=' as an argument, while JSON members arrive
 * already split from ReadJsonStringObject.
 */
#include "app/assignment_input.h"

#include "app/json_reader.h"

namespace tova {

GivenAssignment AssignmentArgument(std::string_view arg) {
  // The first '=' splits, so a value may hold more of them: A=B=C gives name A and value B=C.
  const size_t eq = arg.find('=');
  if (eq == std::string_view::npos) return {std::string(arg), "", "", false, std::string(arg)};
  return {std::string(arg.substr(0, eq)), std::string(arg.substr(eq + 1)), "", true,
          std::string(arg)};
}

AssignmentInput ReadAssignments(std::string_view text) {
  AssignmentInput input;
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first != std::string_view::npos && text[first] == '{') {
    JsonStringMembers json = ReadJsonStringObject(text);
    if (!json.error.empty())
      input.error = "standard input is not a JSON object of strings " + json.error;
    for (size_t k = 0; k < json.members.size(); ++k)
      input.assignments.push_back({json.members[k].first, json.members[k].second,
                                   "standard input, member " + std::to_string(k + 1) + ": ", true,
                                   json.members[k].first});
    return input;
  }
  int number = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A last line without LF takes all that is left, so the loop ends.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Blank lines are counted too, so the number matches the input.
    ++number;
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
    GivenAssignment a = AssignmentArgument(line);
    a.where = "standard input, line " + std::to_string(number) + ": ";
    input.assignments.push_back(std::move(a));
  }
  return input;
}

}  // namespace tova
