#pragma once

#include <gtest/gtest.h>

#include <span>

#include "screen/layout.h"
#include "screen/screen.h"
#include "support/test_console.h"

namespace tova::test {

// Checks that every text of a layout table stands at its row and column in its attribute; the
// columns are the ones the centring must yield, never 0.
::testing::AssertionResult LinesAt(const Screen& screen, std::span<const TextLine> lines);

// The screen as it stood at the given key wait from now on (1 for the next), copied into shot.
void ShotAt(TestConsole& tc, int read, Screen& shot);

}  // namespace tova::test
