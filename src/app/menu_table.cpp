#include "app/menu_table.h"

#include "app/settings_list.h"
#include "datafiles/backup_screen.h"
#include "datafiles/deletion_screen.h"
#include "editors/categories_screen.h"
#include "editors/numbers_screen.h"
#include "editors/printing_menu.h"
#include "editors/sales_tax_screen.h"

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
    {'C', CategoriesScreen},
    {'D', DeletionScreen},
    {'L', PrintSettingsList},
    {'N', NumbersScreen},
    {'P', PrintingMenu},
    {'S', SalesTaxScreen},
};
// clang-format on

}  // namespace

MenuFunction MenuFunctionFor(char letter) {
  for (const Entry& e : kEntries)
    if (e.letter == letter) return e.function;
  return nullptr;
}

}  // namespace tova
