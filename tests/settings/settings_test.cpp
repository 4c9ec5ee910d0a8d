/*
 * Checks SlotByName against a table of spellings: letter case, blanks and '#' make no difference
 * to the slot found, while an incomplete name, an empty one or CategoryName with number 13 gives
 * 0.
 */
#include "settings/settings.h"

#include <gtest/gtest.h>

namespace tova {
namespace {

TEST(Settings, SlotsByNameIgnoreCaseBlanksAndHash) {
  struct Case {
    std::string_view name;
    int slot;
  };
  const Case cases[] = {
      {"TaxRate", 18},
      {"taxrate", 18},
      {"CategoryName #1", 1},
      {"categoryname1", 1},
      {"CategoryName#12", 12},
      {"TAXCATEGORY 12", 30},
      {"HeaderLine6", 39},
      {"WidePrint", 46},
      {"CategoryName", 0},
      {"CategoryName13", 0},
      {"Tax", 0},
      {"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(SlotByName(c.name), c.slot) << c.name;
}

}  // namespace
}  // namespace tova
