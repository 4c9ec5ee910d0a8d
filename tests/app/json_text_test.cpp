/*
 * Compares the JSON text that JsonString, JsonObject and JsonArray build with exact literals, so a
 * change in escaping, spacing or member order fails here.
 */
#include "app/json_text.h"

#include <gtest/gtest.h>

namespace tova {
namespace {

TEST(JsonText, StringsEscapeWhatWouldEndThemOrReachATerminalRaw) {
  // The NUL case passes its length, 6, because a view made from the bare literal would end before
  // the first byte.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"", R"("")"},
      {"Say \"hi\"", R"("Say \"hi\"")"},
      {"a\\b", R"("a\\b")"},
      {"\f", R"("\u000C")"},
      {std::string_view("\0\x1b[2J\x7f", 6), R"("\u0000\u001B[2J\u007F")"},
      {"Caf\u00e9 \u2500 /", "\"Caf\u00e9 \u2500 /\""},
  };
  for (const auto& [text, json] : cases) EXPECT_EQ(JsonString(text), json);
}

TEST(JsonText, ObjectsKeepTheirOrderAndArraysTheirItems) {
  EXPECT_EQ(JsonObject({}), "{}");
  EXPECT_EQ(JsonArray({}), "[]");
  EXPECT_EQ(JsonObject({{"b", "1"}, {"a \"x\"", JsonArray({"p", "q"})}}),
            R"({"b":1,"a \"x\"":["p","q"]})");
}

}  // namespace
}  // namespace tova
