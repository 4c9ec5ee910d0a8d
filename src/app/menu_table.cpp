#include "app/menu_table.h"

#include "app/settings_list.h"

namespace tova {
namespace {

struct Entry {
  char letter;
  MenuFunction function;
};

// One line a letter, in the order of the menu.
constexpr Entry kEntries[] = {
    {'B', nullptr},                            // BackupScreen
    {'C', nullptr},                            // CategoriesScreen
    {'D', nullptr},                            // DeletionScreen
    {'L', PrintSettingsList}, {'N', nullptr},  // NumbersScreen
    {'P', nullptr},                            // PrintingMenu
    {'S', nullptr},                            // SalesTaxScreen
};

}  // namespace

MenuFunction MenuFunctionFor(char letter) {
  for (const Entry& e : kEntries)
    if (e.letter == letter) return e.function;
  return nullptr;
}

}  // namespace tova
