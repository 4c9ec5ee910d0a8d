#pragma once

#include "screen/console.h"

namespace tova {

// The part of the run's shared state that the screen primitives and the field editor use.
struct Ui {
  explicit Ui(Console& c) : console(c) {}

  Console& console;
  bool insertMode = false;  // the field editor's insert state: off at start, kept for the run

  Screen& screen() { return console.screen(); }
};

}  // namespace tova
