#pragma once

#include <string>

#include "screen/console.h"

namespace tova {

// The part of the run's shared state that the screen primitives and the field editor use.
struct Ui {
  explicit Ui(Console& c) : console(c) {}

  Console& console;
  std::string lastKey;      // the key that left the header or footer lines editor
  int resultCode = 0;       // ending codes of EditField, results of file services
  bool insertMode = false;  // the field editor's insert state: off at start, kept for the run

  Screen& screen() { return console.screen(); }
};

}  // namespace tova
