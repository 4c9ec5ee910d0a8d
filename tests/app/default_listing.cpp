/*
 * Gives the tests the settings page of the defaults as fixed text, independent of the code that
 * prints it, and cuts such a page back into lines. Both functions take CR LF as the line end, so
 * splitting the page returns the table's lines, the empty ones and the form feed included.
 */
#include "app/default_listing.h"

namespace tova::test {

std::string DefaultListing() {
  // The page is compared byte for byte, so wording, dots and empty lines all count, and a changed
  // default has to be changed here as well. The form feed is an entry of its own, the 57th.
  static const char* const kLines[] = {
      "",
      "",
      "        CURRENT SETTINGS FOR TOVA OPERATION",
      "----------------------------------------------------------",
      "SALES CATEGORY #1 ..........................: Sale Cat #1",
      "SALES CATEGORY #2 ..........................: Sale Cat #2",
      "SALES CATEGORY #3 ..........................: Sale Cat #3",
      "SALES CATEGORY #4 ..........................: Sale Cat #4",
      "SALES CATEGORY #5 ..........................: Sale Cat #5",
      "SALES CATEGORY #6 ..........................: Sale Cat #6",
      "SALES CATEGORY #7 ..........................: Sale Cat #7",
      "SALES CATEGORY #8 ..........................: Sale Cat #8",
      "SALES CATEGORY #9 ..........................: Misc",
      "SALES CATEGORY #10 .........................: Discount",
      "SALES CATEGORY #11 .........................: LABOR CHRGS",
      "SALES CATEGORY #12 .........................: SHIP & HAND",
      "",
      "SALES TAX PERCENTAGE RATE ..................: .05",
      "CHARGE TAX ON SALE CATEGORY #1..............: YES",
      "CHARGE TAX ON SALE CATEGORY #2..............: YES",
      "CHARGE TAX ON SALE CATEGORY #3..............: YES",
      "CHARGE TAX ON SALE CATEGORY #4..............: YES",
      "CHARGE TAX ON SALE CATEGORY #5..............: YES",
      "CHARGE TAX ON SALE CATEGORY #6..............: YES",
      "CHARGE TAX ON SALE CATEGORY #7..............: YES",
      "CHARGE TAX ON SALE CATEGORY #8..............: YES",
      "CHARGE TAX ON SALE CATEGORY #9..............: YES",
      "CHARGE TAX ON SALE CATEGORY #10.............: YES",
      "CHARGE TAX ON SALE CATEGORY #11.............: NO",
      "CHARGE TAX ON SALE CATEGORY #12.............: NO",
      "",
      "STARTING CUSTOMER ID# ......................: 0",
      "'TAB' POSITION FOR WINDOW ENVELOPES ........: 1",
      "",
      "USE TOVA LETTERHEADS .......................: YES",
      "HORIZINTAL LINE CHARACTER ..................: -",
      "LEFT FILLER CHARACTER ......................: |",
      "RIGHT FILLER CHARACTER .....................: |",
      "DOUBLE WIDE CHARACTERS IN PAGE HEADINGS.....: NO",
      "",
      "START PRINTING INVOICE ON LINE NUMBER.......: 0",
      "NUMBER OF INVOICES PRINTED .................: 1",
      "",
      "HEADER Line #1: YOUR COMPANY'S NAME & ADDRESS GOES HERE",
      "HEADER Line #2: To Insert Your Own Data In",
      "HEADER Line #3: These Six Lines Of Text,",
      "HEADER Line #4: Hit RECONFIGURE From The Main Menu.",
      "HEADER Line #5: Then Hit 'P' (for PRINTED OUTPUT) On",
      "HEADER Line #6: The Configure Program's Main Menu.",
      "",
      "FOOTER Line #1: TERMS: NET CASH - 30 DAYS",
      "FOOTER Line #2: To Insert Your Own Data In",
      "FOOTER Line #3: These Six Lines Of Text,",
      "FOOTER Line #4: Hit RECONFIGURE From The Main Menu.",
      "FOOTER Line #5: Then Hit 'P' (for PRINTED OUTPUT) On",
      "FOOTER Line #6: The Configure Program's Main Menu.",
      "\f",
  };
  std::string bytes;
  // Every entry gets a line end, the form feed too, so the page ends in "\f\r\n". The std::string
  // is needed because + cannot join two C strings.
  for (const char* line : kLines) bytes += std::string(line) + "\r\n";
  return bytes;
}

// A CR or LF on its own does not split and stays in its line, where a comparison shows it.
// "a\r\n\r\nb" gives "a", "" and "b"; empty input gives no lines.
std::vector<std::string> ListingLines(std::string_view bytes) {
  std::vector<std::string> lines;
  // The view shrinks from the front past both bytes of the line end, so each search starts at the
  // next line. The caller's bytes stay as they are, and the lines are copies that may outlive
  // them.
  for (size_t end; (end = bytes.find("\r\n")) != std::string_view::npos;) {
    lines.emplace_back(bytes.substr(0, end));
    bytes.remove_prefix(end + 2);
  }
  if (!bytes.empty()) lines.emplace_back(bytes);  // a last line without its end shows up
  return lines;
}

}  // namespace tova::test
