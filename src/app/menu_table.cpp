#include "app/menu_table.h"

#include "editors/printing_menu.h"

namespace tova {
namespace {

struct Entry {
  char letter;
  MenuFunction function;
};

// One line a letter, in the order of the menu.
constexpr Entry kEntries[] = {
    {'B', nullptr},                       // BackupScreen
    {'C', nullptr},                       // CategoriesScreen
    {'D', nullptr},                       // DeletionScreen
    {'L', nullptr},                       // PrintSettingsList
    {'N', nullptr},                       // NumbersScreen
    {'P', PrintingMenu}, {'S', nullptr},  // SalesTaxScreen
};

}  // namespace

MenuFunction MenuFunctionFor(char letter) {
  for (const Entry& e : kEntries)
    if (e.letter == letter) return e.function;
  return nullptr;
}

}  // namespace tova
