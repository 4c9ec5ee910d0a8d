#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tova {

// The whole configuration of the invoicing application: 46 texts, numbered 1 to 46.
// Every value, numbers included, is held as text of code page 437 bytes.
class Settings {
 public:
  static constexpr int kSlots = 46;

  std::string& operator[](int slot) { return slots_.at(static_cast<size_t>(slot - 1)); }
  const std::string& operator[](int slot) const { return slots_.at(static_cast<size_t>(slot - 1)); }
  bool operator==(const Settings&) const = default;

 private:
  std::array<std::string, kSlots> slots_{};
};

// Slot numbers by meaning. Slots 1-12, 19-30, 34-39 and 40-45 are blocks of twelve or six.
namespace slot {
constexpr int kCategoryName = 1;  // 1..12
constexpr int kStartingCustomerNumber = 13;
constexpr int kLineChar = 14;
constexpr int kLeftFillerChar = 15;
constexpr int kRightFillerChar = 16;
constexpr int kInvoiceCopies = 17;
constexpr int kTaxRate = 18;
constexpr int kTaxCategory = 19;  // 19..30
constexpr int kUseLetterhead = 31;
constexpr int kStartLine = 32;
constexpr int kEnvelopeTab = 33;
constexpr int kHeaderLine = 34;  // 34..39
constexpr int kFooterLine = 40;  // 40..45
constexpr int kWidePrint = 46;
}  // namespace slot

// The settings file's name in its directory.
inline constexpr const char* kSettingsFileName = "TOVA.CNF";

// The first line of every settings file; a file with any other first line is discarded.
inline constexpr std::string_view kVersionLine = "TOVA FELDMARK 6.4";

// The name of a slot (1-based), one word as scripts write it ("CategoryName1"), and its
// default text.
std::string_view SlotName(int slot);
std::string_view DefaultText(int slot);

// The slot a name stands for, the case of letters, blanks and '#' not counting
// ("TaxRate", "categoryname #3", "HeaderLine2"); 0 when no slot has that name.
int SlotByName(std::string_view name);

void LoadDefaults(Settings& settings);

}  // namespace tova
