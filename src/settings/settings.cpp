/*
 * Holds the name and default text of each settings slot in one constant table and answers lookups
 * from it. Slot numbers count from 1 and go through Info, which checks the range before indexing.
 * SlotByName goes the other way, from a name to its number, and LoadDefaults copies the default
 * texts into a table.
 */
#include "settings/settings.h"

#include <stdexcept>

namespace tova {
namespace {

struct SlotInfo {
  std::string_view name;
  std::string_view defaultText;
};

// The position is the slot number less 1, so the order must agree with the slot constants and with
// the lines of the settings file. An entry left out would still compile, shifting the later ones
// and leaving the last one empty.
constexpr std::array<SlotInfo, Settings::kSlots> kSlotTable{{
    {"CategoryName1", "Sale Cat #1"},
    {"CategoryName2", "Sale Cat #2"},
    {"CategoryName3", "Sale Cat #3"},
    {"CategoryName4", "Sale Cat #4"},
    {"CategoryName5", "Sale Cat #5"},
    {"CategoryName6", "Sale Cat #6"},
    {"CategoryName7", "Sale Cat #7"},
    {"CategoryName8", "Sale Cat #8"},
    {"CategoryName9", "Misc"},
    {"CategoryName10", "Discount"},
    {"CategoryName11", "LABOR CHRGS"},
    {"CategoryName12", "SHIP & HAND"},
    {"StartingCustomerNumber", "0"},
    {"LineChar", "-"},
    {"LeftFillerChar", "|"},
    {"RightFillerChar", "|"},
    {"InvoiceCopies", "1"},
    {"TaxRate", ".05"},
    {"TaxCategory1", "YES"},
    {"TaxCategory2", "YES"},
    {"TaxCategory3", "YES"},
    {"TaxCategory4", "YES"},
    {"TaxCategory5", "YES"},
    {"TaxCategory6", "YES"},
    {"TaxCategory7", "YES"},
    {"TaxCategory8", "YES"},
    {"TaxCategory9", "YES"},
    {"TaxCategory10", "YES"},
    {"TaxCategory11", "NO"},
    {"TaxCategory12", "NO"},
    {"UseLetterhead", "YES"},
    {"StartLine", "0"},
    {"EnvelopeTab", "1"},
    {"HeaderLine1", "YOUR COMPANY'S NAME & ADDRESS GOES HERE"},
    {"HeaderLine2", "To Insert Your Own Data In"},
    {"HeaderLine3", "These Six Lines Of Text,"},
    {"HeaderLine4", "Hit RECONFIGURE From The Main Menu."},
    {"HeaderLine5", "Then Hit 'P' (for PRINTED OUTPUT) On"},
    {"HeaderLine6", "The Configure Program's Main Menu."},
    {"FooterLine1", "TERMS: NET CASH - 30 DAYS"},
    {"FooterLine2", "To Insert Your Own Data In"},
    {"FooterLine3", "These Six Lines Of Text,"},
    {"FooterLine4", "Hit RECONFIGURE From The Main Menu."},
    {"FooterLine5", "Then Hit 'P' (for PRINTED OUTPUT) On"},
    {"FooterLine6", "The Configure Program's Main Menu."},
    {"WidePrint", "NO"},
}};

const SlotInfo& Info(int slot) {
  if (slot < 1 || slot > Settings::kSlots) throw std::out_of_range("settings slot");
  return kSlotTable[static_cast<size_t>(slot - 1)];
}

}  // namespace

std::string_view SlotName(int slot) {
  return Info(slot).name;
}
std::string_view DefaultText(int slot) {
  return Info(slot).defaultText;
}

int SlotByName(std::string_view name) {
  // Both sides are folded the same way, so "categoryname #3" becomes "categoryname3" and finds
  // slot 3. Only A to Z change case.
  auto folded = [](std::string_view text) {
    std::string out;
    for (char c : text)
      if (c != ' ' && c != '#') out += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return out;
  };
  const std::string wanted = folded(name);
  for (int k = 1; k <= Settings::kSlots; ++k)
    if (folded(SlotName(k)) == wanted) return k;
  // Slots start at 1, so 0 is free to mean no match; passing it on to SlotName or DefaultText
  // throws.
  return 0;
}

// Overwrites every slot. SettingsFromLines runs this first, so a file of 11 lines sets slots 1 to
// 10 and the others keep these texts.
void LoadDefaults(Settings& settings) {
  for (int k = 1; k <= Settings::kSlots; ++k) settings[k] = std::string(DefaultText(k));
}

}  // namespace tova
