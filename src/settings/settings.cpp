/*
 * Keeps the name and default text of every settings slot and looks them up by number or by name. A
 * row's position is its slot number minus one, so reordering rows changes what each number means,
 * and the slot constants in the header must follow. Lookups by number go through Info, which
 * throws on a bad slot, while SlotByName answers 0 for an unknown name.
 */
#include "settings/settings.h"

#include <stdexcept>

namespace tova {
namespace {

struct SlotInfo {
  std::string_view name;
  std::string_view defaultText;
};

// Slot 29 is row 28, "TaxCategory #11", with the default "NO". Too many rows fail to compile, but
// too few leave empty names and texts at the end.
constexpr std::array<SlotInfo, Settings::kSlots> kSlotTable{{
    {"CategoryName #1", "Sale Cat #1"},
    {"CategoryName #2", "Sale Cat #2"},
    {"CategoryName #3", "Sale Cat #3"},
    {"CategoryName #4", "Sale Cat #4"},
    {"CategoryName #5", "Sale Cat #5"},
    {"CategoryName #6", "Sale Cat #6"},
    {"CategoryName #7", "Sale Cat #7"},
    {"CategoryName #8", "Sale Cat #8"},
    {"CategoryName #9", "Misc"},
    {"CategoryName #10", "Discount"},
    {"CategoryName #11", "LABOR CHRGS"},
    {"CategoryName #12", "SHIP & HAND"},
    {"StartingCustomerNumber", "0"},
    {"LineChar", "-"},
    {"LeftFillerChar", "|"},
    {"RightFillerChar", "|"},
    {"InvoiceCopies", "1"},
    {"TaxRate", ".05"},
    {"TaxCategory #1", "YES"},
    {"TaxCategory #2", "YES"},
    {"TaxCategory #3", "YES"},
    {"TaxCategory #4", "YES"},
    {"TaxCategory #5", "YES"},
    {"TaxCategory #6", "YES"},
    {"TaxCategory #7", "YES"},
    {"TaxCategory #8", "YES"},
    {"TaxCategory #9", "YES"},
    {"TaxCategory #10", "YES"},
    {"TaxCategory #11", "NO"},
    {"TaxCategory #12", "NO"},
    {"UseLetterhead", "YES"},
    {"StartLine", "0"},
    {"EnvelopeTab", "1"},
    {"HeaderLine #1", "YOUR COMPANY'S NAME & ADDRESS GOES HERE"},
    {"HeaderLine #2", "To Insert Your Own Data In"},
    {"HeaderLine #3", "These Six Lines Of Text,"},
    {"HeaderLine #4", "Hit RECONFIGURE From The Main Menu."},
    {"HeaderLine #5", "Then Hit 'P' (for PRINTED OUTPUT) On"},
    {"HeaderLine #6", "The Configure Program's Main Menu."},
    {"FooterLine #1", "TERMS: NET CASH - 30 DAYS"},
    {"FooterLine #2", "To Insert Your Own Data In"},
    {"FooterLine #3", "These Six Lines Of Text,"},
    {"FooterLine #4", "Hit RECONFIGURE From The Main Menu."},
    {"FooterLine #5", "Then Hit 'P' (for PRINTED OUTPUT) On"},
    {"FooterLine #6", "The Configure Program's Main Menu."},
    {"WidePrint", "NO"},
}};

const SlotInfo& Info(int slot) {
  // Tested before the cast, since slot 0 would otherwise become a huge unsigned index.
  if (slot < 1 || slot > Settings::kSlots) throw std::out_of_range("settings slot");
  return kSlotTable[static_cast<size_t>(slot - 1)];
}

}  // namespace

// The view points into a string literal, so it stays valid for the whole run.
std::string_view SlotName(int slot) {
  return Info(slot).name;
}
std::string_view DefaultText(int slot) {
  return Info(slot).defaultText;
}

int SlotByName(std::string_view name) {
  // Both sides are folded alike: "HeaderLine #2" and "headerline2" both become "headerline2". Only
  // A-Z change case, whatever the locale.
  auto folded = [](std::string_view text) {
    std::string out;
    for (char c : text)
      if (c != ' ' && c != '#') out += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return out;
  };
  const std::string wanted = folded(name);
  for (int k = 1; k <= Settings::kSlots; ++k)
    if (folded(SlotName(k)) == wanted) return k;
  return 0;
}

void LoadDefaults(Settings& settings) {
  for (int k = 1; k <= Settings::kSlots; ++k) settings[k] = std::string(DefaultText(k));
}

}  // namespace tova
