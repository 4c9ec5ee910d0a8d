#include "app/settings_list.h"

#include <iterator>
#include <optional>

#include "screen/primitives.h"
#include "session/error_reason.h"
#include "status/error_code.h"

namespace tova {
namespace {

// What an error means when the name is a printer. Kept short: the message box has room for 21
// characters of reason.
constexpr ErrorReason kPrinterReasons[] = {
    {err::kNoEntry, "PRINTER NOT FOUND"},  {err::kNotADirectory, "PRINTER NOT FOUND"},
    {err::kLinkLoop, "PRINTER NOT FOUND"}, {err::kNoDeviceAddress, "PRINTER NOT READY"},
    {err::kNoDevice, "PRINTER NOT READY"}, {err::kBrokenPipe, "PRINTER NOT READY"},
    {err::kTimedOut, "PRINTER NOT READY"}, {err::kBusy, "PRINTER BUSY"},
};

// One printed line: a label and, when slot is not 0, that slot's text straight after it.
struct ListLine {
  std::string_view label;
  int slot = 0;
};

// The page as it is printed, top to bottom. The value column (47) is fixed by the labels'
// length, so they stay exactly as the invoicing program's users know them, odd spelling too.
constexpr ListLine kListLines[] = {
    {""},
    {""},
    {"        CURRENT SETTINGS FOR TOVA OPERATION"},
    {"----------------------------------------------------------"},
    {"SALES CATEGORY #1 ..........................: ", 1},
    {"SALES CATEGORY #2 ..........................: ", 2},
    {"SALES CATEGORY #3 ..........................: ", 3},
    {"SALES CATEGORY #4 ..........................: ", 4},
    {"SALES CATEGORY #5 ..........................: ", 5},
    {"SALES CATEGORY #6 ..........................: ", 6},
    {"SALES CATEGORY #7 ..........................: ", 7},
    {"SALES CATEGORY #8 ..........................: ", 8},
    {"SALES CATEGORY #9 ..........................: ", 9},
    {"SALES CATEGORY #10 .........................: ", 10},
    {"SALES CATEGORY #11 .........................: ", 11},
    {"SALES CATEGORY #12 .........................: ", 12},
    {""},
    {"SALES TAX PERCENTAGE RATE ..................: ", 18},
    {"CHARGE TAX ON SALE CATEGORY #1..............: ", 19},
    {"CHARGE TAX ON SALE CATEGORY #2..............: ", 20},
    {"CHARGE TAX ON SALE CATEGORY #3..............: ", 21},
    {"CHARGE TAX ON SALE CATEGORY #4..............: ", 22},
    {"CHARGE TAX ON SALE CATEGORY #5..............: ", 23},
    {"CHARGE TAX ON SALE CATEGORY #6..............: ", 24},
    {"CHARGE TAX ON SALE CATEGORY #7..............: ", 25},
    {"CHARGE TAX ON SALE CATEGORY #8..............: ", 26},
    {"CHARGE TAX ON SALE CATEGORY #9..............: ", 27},
    {"CHARGE TAX ON SALE CATEGORY #10.............: ", 28},
    {"CHARGE TAX ON SALE CATEGORY #11.............: ", 29},
    {"CHARGE TAX ON SALE CATEGORY #12.............: ", 30},
    {""},
    {"STARTING CUSTOMER ID# ......................: ", 13},
    {"'TAB' POSITION FOR WINDOW ENVELOPES ........: ", 33},
    {""},
    {"USE TOVA LETTERHEADS .......................: ", 31},
    {"HORIZINTAL LINE CHARACTER ..................: ", 14},
    {"LEFT FILLER CHARACTER ......................: ", 15},
    {"RIGHT FILLER CHARACTER .....................: ", 16},
    {"DOUBLE WIDE CHARACTERS IN PAGE HEADINGS.....: ", 46},
    {""},
    {"START PRINTING INVOICE ON LINE NUMBER.......: ", 32},
    {"NUMBER OF INVOICES PRINTED .................: ", 17},
    {""},
    {"HEADER Line #1: ", 34},
    {"HEADER Line #2: ", 35},
    {"HEADER Line #3: ", 36},
    {"HEADER Line #4: ", 37},
    {"HEADER Line #5: ", 38},
    {"HEADER Line #6: ", 39},
    {""},
    {"FOOTER Line #1: ", 40},
    {"FOOTER Line #2: ", 41},
    {"FOOTER Line #3: ", 42},
    {"FOOTER Line #4: ", 43},
    {"FOOTER Line #5: ", 44},
    {"FOOTER Line #6: ", 45},
    {"\f"},  // ejects the page
};
static_assert(std::size(kListLines) == 57);

// The message box centres its text in 50 cells; this keeps a frame of blanks around it.
constexpr size_t kMessageWidth = 42;

}  // namespace

std::string SettingsListBytes(const Settings& settings) {
  std::string bytes;
  bytes.reserve(3072);
  for (const ListLine& line : kListLines) {
    bytes += line.label;
    if (line.slot != 0) bytes += settings[line.slot];
    bytes += "\r\n";
  }
  return bytes;
}

std::string PrinterFailureReason(const Status& failure) {
  return FailureWords(failure, kPrinterReasons);
}

std::string ListFailureMessage(std::string_view reason) {
  constexpr std::string_view kLead = " LIST NOT PRINTED - ";
  reason = reason.substr(0, kMessageWidth - kLead.size() - 1);
  return std::string(kLead) + std::string(reason) + " ";
}

void PrintSettingsList(Session& s) {
  Beep(s);
  ConfirmBox(s, " HIT 'ENTER' WHEN YOUR PRINTER IS READY TO GO... ", 10, 17);
  // Whatever the answer, the listing goes out. The screen is shown with the box gone before
  // the printer, which may take a while, gets the bytes.
  s.console.Present();
  const Status printed = s.printer ? s.printer->Send(SettingsListBytes(s.settings))
                                   : Status::Because("NO PRINTER SET UP");
  if (printed.ok()) return;
  WarnAndWait(s, Warning::kSystemBeep, ListFailureMessage(PrinterFailureReason(printed)));
}

}  // namespace tova
