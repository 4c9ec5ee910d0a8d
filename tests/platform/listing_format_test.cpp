/*
 * Checks the text of a directory listing against whole expected strings, so that a shift of one
 * column fails.
 */
#include "platform/listing_format.h"

#include <gtest/gtest.h>

namespace tova {
namespace {

TEST(ListingFormat, EntriesByNameFoldersMarkedSizesGroupedAndTheFilesCounted) {
  // Given out of order on purpose. Case does not count in the sorting: by bytes, Zahlung would
  // come before invoice.ran. The folder is left out of the count, and the total is 1,234,567 + 512
  // + 0 = 1,235,079.
  std::vector<ListedEntry> entries = {
      {"invoice.ran", false, 1234567, 2026, 12, 31, 23, 5},
      {"BACKUP", true, 0, 2027, 1, 2, 6, 51},
      {"CUSTOMER.RAN", false, 512, 2027, 1, 2, 6, 50},
      {"Zahlung \xc3\xbc.txt", false, 0, 2027, 1, 2, 7, 0},
  };
  EXPECT_EQ(FormatListing("A:\\", entries),
            " Directory of A:\\\n"
            "\n"
            "2027-01-02  06:51    <DIR>          BACKUP\n"
            "2027-01-02  06:50               512 CUSTOMER.RAN\n"
            "2026-12-31  23:05         1,234,567 invoice.ran\n"
            "2027-01-02  07:00                 0 Zahlung \xc3\xbc.txt\n"
            "               3 File(s)      1,235,079 bytes\n");
}

TEST(ListingFormat, AnEmptyDirectoryHasItsHeadAndNoFiles) {
  EXPECT_EQ(FormatListing("B:\\", {}),
            " Directory of B:\\\n\n               0 File(s)              0 bytes\n");
}

}  // namespace
}  // namespace tova
