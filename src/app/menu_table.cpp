#include "app/menu_table.h"

#include "datafiles/backup_screen.h"
#include "datafiles/deletion_screen.h"

namespace tova {
namespace {

struct Entry {
  char letter;
  MenuFunction function;
};

// One line a letter, in the order of the menu.
// clang-format off
constexpr Entry kEntries[] = {
    {'B', BackupScreen},
    {'C', nullptr},  // CategoriesScreen
    {'D', DeletionScreen},
    {'L', nullptr},  // PrintSettingsList
    {'N', nullptr},  // NumbersScreen
    {'P', nullptr},  // PrintingMenu
    {'S', nullptr},  // SalesTaxScreen
};
// clang-format on

}  // namespace

MenuFunction MenuFunctionFor(char letter) {
  for (const Entry& e : kEntries)
    if (e.letter == letter) return e.function;
  return nullptr;
}

}  // namespace tova
