/*
 * Tabulates a conversion that reads digits from the first character and stops at the first other
 * one.
 */
#include "editors/numeric_value.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace tova {
namespace {

TEST(NumericValue, LeadingDigitsSpellTheNumber) {
  // A leading blank therefore gives 0, and overflow stays at the largest int.
  const struct {
    std::string text;
    int value;
  } cases[] = {
      {"", 0},    {"0", 0},
      {"00", 0},  {"07", 7},
      {"45", 45}, {"15", 15},
      {"3 x", 3}, {"x3", 0},
      {" 3", 0},  {"99999999999999999999", std::numeric_limits<int>::max()},
  };
  for (const auto& c : cases) EXPECT_EQ(NumericValue(c.text), c.value) << '"' << c.text << '"';
}

}  // namespace
}  // namespace tova
