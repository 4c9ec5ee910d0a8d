#pragma once

#include <optional>
#include <string>
#include <utility>

namespace tova {

// The cell of a click, 1-based.
struct ClickCell {
  int row;
  int col;
  bool operator==(const ClickCell&) const = default;
};

// One thing the user did at the keyboard or with the mouse: a key, as its key text, or a click
// of the mouse's first button at a cell. A key text converts to the key it names, so that a
// script of keys reads as it always has; a click is only ever made on purpose.
class Input {
 public:
  Input(std::string keyText) : key_(std::move(keyText)) {}
  Input(const char* keyText) : key_(keyText) {}
  static Input Click(int row, int col) {
    Input click("");
    click.cell_ = ClickCell{row, col};
    return click;
  }

  // Nothing for a click.
  const std::string* key() const { return cell_ ? nullptr : &key_; }
  // Nothing for a key.
  const ClickCell* click() const { return cell_ ? &*cell_ : nullptr; }

  bool operator==(const Input&) const = default;

 private:
  std::string key_;  // empty for a click
  std::optional<ClickCell> cell_;
};

}  // namespace tova
